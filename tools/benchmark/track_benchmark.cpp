#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ranges>
#include <string_view>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "app/application.h"
#include "art/tracks/track.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/render_settings.h"
#include "game/race/course.h"
#include "game/race/game_manager.h"
#include "playtest/autopilot.h"
#include "playtest/silent_setup.h"
#include "playtest/temporary_directory.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1 / 60.0f;
constexpr float kLongestStart = 15;  ///< Seconds from the boot to the end of the countdown.
constexpr float kRunUp = 6;          ///< Seconds of driving before the measured frames, to be in a drift.
constexpr int kMeasuredFrames = 240;

/// Knobs for profiling, from the environment: FRAMES=30 measures that many frames (a short run suits an
/// instruction counter), HIDE=name1,name2 hides the objects that those names or paths mean once the race is
/// on, SWAP=1 ends each frame as a player's does, shown and finished, instead of read back, and QUALITY and
/// SCALE override the render settings' quality and view scale.
const char* Knob(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

int MeasuredFrames() {
    const char* frames = Knob("FRAMES");
    return frames ? std::max(1, std::atoi(frames)) : kMeasuredFrames;
}

void HideNamed(engine::World& world) {
    const char* hide = Knob("HIDE");
    if (!hide) return;
    for (const auto part : std::views::split(std::string_view(hide), ',')) {
        const std::string_view path(part.begin(), part.end());
        world.ForEach([&](engine::SceneObject& object) {
            if (object.MatchesPath(path)) object.SetActive(false);
        });
    }
}

/// From a track's description to its meshes and pictures, taking the ten in turn.
void BuildOneTrack(benchmark::State& state) {
    const engine::Assets assets;
    int next = 0;
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(art::BuildTrack(assets, fmt::format("track_{}", next++ % 10)));
}
BENCHMARK(BuildOneTrack)->Unit(benchmark::kMillisecond);

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// The processor time that this thread has had, in milliseconds. The software rasteriser shades vertices and
/// sorts triangles on the thread that calls GL, so this is the share of a frame that more cores would not
/// cut.
double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    return samples[std::min(samples.size() - 1,
                            static_cast<std::size_t>(share * static_cast<double>(samples.size())))];
}

/// The race's car and course, once the countdown is over.
struct Race {
    engine::RigidBody* car = nullptr;
    const game::Course* course = nullptr;
};

Race FindRace(const engine::World& world) {
    Race race;
    world.ForEach([&](engine::SceneObject& object) {
        if (object.IsActive() && object.tag == "Player" && object.Get<engine::RigidBody>())
            race.car = object.Get<engine::RigidBody>();
        if (const auto* course = object.Get<game::Course>(); course && course->line) race.course = course;
    });
    return race;
}

/// Holds the autopilot's keys down through the game's own input, as a player's fingers would.
class Fingers {
public:
    explicit Fingers(engine::Input& input) : input(input) {}
    ~Fingers() { Press({}); }

    void Press(const playtest::Buttons& next) {
        const std::array keys{engine::Key::Left, engine::Key::Right, engine::Key::Up, engine::Key::Down,
                              engine::Key::Space};
        const auto down = [](const playtest::Buttons& buttons) {
            return std::array{buttons.steer<0, buttons.steer> 0, buttons.throttle, buttons.brake,
                              buttons.handbrake};
        };
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (down(held)[i] != down(next)[i])
                input.Post(engine::KeyEvent{.key = keys[i], .down = down(next)[i]});
        }
        held = next;
    }

private:
    engine::Input& input;
    playtest::Buttons held;
};

/// A race on track `index` as `--scene` opens it, with no sound.
app::ApplicationSetup RaceSetup(const playtest::TemporaryDirectory& data, std::int64_t index,
                                app::ApplicationSetup::Screen screen) {
    app::ApplicationSetup setup = playtest::SilentSetup(data.Path(), screen);
    setup.settings.game.developmentScene = fmt::format("track_{}", index);
    return setup;
}

/// Runs the boot, the load and the countdown; false, with the reason given to the benchmark, if the race
/// did not start or has no car and course.
bool StartRace(app::Application& game, benchmark::State& state) {
    const auto isRacing = [] {
        const game::GameManager* race = game::GameManager::Instance();
        return race && race->GetGameState() == game::GameState::RACING;
    };
    for (float waited = 0; !isRacing(); waited += kFrame) {
        if (waited > kLongestStart) {
            state.SkipWithError("the race did not start");
            return false;
        }
        game.StepSimulated(kFrame);
    }
    const Race race = FindRace(game.GetWorld());
    if (!race.car || !race.course) {
        state.SkipWithError("there is no car or course");
        return false;
    }
    return true;
}

/// The largest the process has been so far, in megabytes.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// Frames of a race at 1280 x 720, the autopilot drifting the first car with its smoke, from a few seconds
/// after the start. Each iteration is a frame of the game and its drawing, read back so that the drawing is
/// done (or, with SWAP=1, shown and finished). Counters: the median and 99th percentile of the whole frame
/// and of the game's own step, the median of the calling thread's processor time, in milliseconds, and the
/// draw calls and triangles of the last frame.
void TrackRaceFrame(benchmark::State& state) {
    const playtest::TemporaryDirectory data;
    const Clock::time_point booted = Clock::now();
    app::Application game(RaceSetup(data, state.range(0), app::ApplicationSetup::Screen::Offscreen));
    if (!StartRace(game, state)) return;
    const double loadSeconds = std::chrono::duration<double>(Clock::now() - booted).count();
    const Race race = FindRace(game.GetWorld());
    playtest::Autopilot pilot(*race.course->line, race.course->width);
    Fingers fingers(game.Service<engine::Input>());
    const auto drive = [&] { fingers.Press(pilot.Drive(playtest::CarState::Of(*race.car), kFrame)); };
    for (float driven = 0; driven < kRunUp; driven += kFrame) {
        drive();
        game.StepSimulated(kFrame);
    }
    HideNamed(game.GetWorld());
    auto& settings = game.Service<engine::RenderSettings>();
    if (const char* quality = Knob("QUALITY")) settings.quality = std::atoi(quality);
    if (const char* scale = Knob("SCALE")) settings.viewScale = std::strtof(scale, nullptr);
    game.Screenshot();

    const bool swapped = Knob("SWAP") != nullptr;
    std::vector<double> frames, steps, callers;
    // Under `valgrind --tool=callgrind --instr-atstart=no`, only the measured frames are counted.
    CALLGRIND_START_INSTRUMENTATION;
    for ([[maybe_unused]] auto iteration : state) {
        drive();
        const Clock::time_point start = Clock::now();
        const double callerStart = ThreadMilliseconds();
        game.GetWorld().workers.WaitUntilIdle();
        game.Step(kFrame);
        const Clock::time_point stepped = Clock::now();
        if (swapped) {
            game.Present();
            glFinish();
        } else {
            benchmark::DoNotOptimize(game.Screenshot());
        }
        const Clock::time_point drawn = Clock::now();
        callers.push_back(ThreadMilliseconds() - callerStart);
        steps.push_back(Milliseconds(stepped - start));
        frames.push_back(Milliseconds(drawn - start));
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    state.counters["median"] = Percentile(frames, 0.5);
    state.counters["p99"] = Percentile(frames, 0.99);
    state.counters["gameMedian"] = Percentile(steps, 0.5);
    state.counters["gameP99"] = Percentile(steps, 0.99);
    state.counters["callerMedian"] = Percentile(callers, 0.5);
    state.counters["drawCalls"] = settings.lastFrame.drawCalls;
    state.counters["triangles"] = settings.lastFrame.triangles;
    state.counters["quality"] = settings.quality;
    state.counters["viewScale"] = settings.viewScale;
    // From the program's start to the end of the countdown: the boot, the track's build and the 5 s count.
    state.counters["toTheStart"] = loadSeconds;
    state.counters["peakMB"] = PeakMegabytes();
}
/// A race as tests and servers run it, with nothing drawn: the autopilot drives the first car for a minute of
/// race time after the start. Counter: how many times faster than real time that minute went.
void TrackRaceWithoutDrawing(benchmark::State& state) {
    constexpr float kRaceSeconds = 60;
    for ([[maybe_unused]] auto iteration : state) {
        const playtest::TemporaryDirectory data;
        app::Application game(RaceSetup(data, state.range(0), app::ApplicationSetup::Screen::None));
        if (!StartRace(game, state)) return;
        const Race race = FindRace(game.GetWorld());
        playtest::Autopilot pilot(*race.course->line, race.course->width);
        Fingers fingers(game.Service<engine::Input>());
        const Clock::time_point start = Clock::now();
        for (float driven = 0; driven < kRaceSeconds; driven += kFrame) {
            fingers.Press(pilot.Drive(playtest::CarState::Of(*race.car), kFrame));
            game.StepSimulated(kFrame);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["timesRealTime"] = kRaceSeconds / seconds;
    }
}
BENCHMARK(TrackRaceWithoutDrawing)
    ->DenseRange(0, 9)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(TrackRaceFrame)
    ->DenseRange(0, 9)
    ->Iterations(MeasuredFrames())
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
