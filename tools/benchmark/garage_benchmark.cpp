#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "app/application.h"
#include "engine/render/render_settings.h"
#include "engine/ui/controls/slider.h"
#include "game/garage/garage_manager.h"
#include "game/shell/scene_lookup.h"
#include "playtest/player.h"
#include "playtest/silent_setup.h"
#include "playtest/temporary_directory.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The resident memory of this process, in megabytes.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

/// What the program holds of the heap, in megabytes, whatever the allocator keeps back from the system.
double HeldMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

struct Garage {
    Garage() : game(Setup()), player(game) {
        player.WaitForScene("MainMenuScene");
        player.Tap("tutorial_start_close_button");
        player.Tap("menu_garage_button");
        // A second of drawn frames: the player sees the garage before touching it.
        for (int frame = 0; frame < 60; ++frame) Frame();
    }

    app::ApplicationSetup Setup() const {
        return playtest::SilentSetup(data.Path(), app::ApplicationSetup::Screen::Offscreen);
    }

    /// One frame, drawn.
    void Frame() {
        game.StepSimulated(1.0f / 60);
        benchmark::DoNotOptimize(game.Screenshot());
    }

    const playtest::TemporaryDirectory data;
    app::Application game;
    playtest::Player player;
};

/// From the press of "next" to the next car drawn on screen, for five rounds of all twenty cars, looking at
/// each for half a second: the first round builds each car, later rounds only show what is built. For each
/// round: the mean and slowest tap, the switch's own share of a tap, the mean and slowest frame while the
/// player looks (the frames that build and prepare the cars ahead among them), and, after it, the resident
/// memory and the heap that the program holds, which shows whether a growth of the former is the allocator's.
void ShowNextCar(benchmark::State& state) {
    Garage garage;
    auto& manager = *game::GarageManager::Instance();
    for ([[maybe_unused]] auto iteration : state) {
        for (int round = 0; round < 5; ++round) {
            double total = 0;
            double slowest = 0;
            double switching = 0;
            double restingTotal = 0;
            double slowestResting = 0;
            for (int car = 0; car < 20; ++car) {
                const auto start = Clock::now();
                manager.ChangeGarageCar(1, false);
                const auto switched = Clock::now();
                garage.Frame();
                const double ms = MillisecondsSince(start);
                total += ms;
                slowest = std::max(slowest, ms);
                switching += std::chrono::duration<double, std::milli>(switched - start).count();
                // The player looks at each car for half a second, while the cars beside it are built and
                // prepared.
                for (int frame = 0; frame < 30; ++frame) {
                    const auto looking = Clock::now();
                    garage.Frame();
                    const double resting = MillisecondsSince(looking);
                    restingTotal += resting;
                    slowestResting = std::max(slowestResting, resting);
                }
            }
            const std::string name = "round" + std::to_string(round + 1);
            state.counters[name + "_mean_ms"] = total / 20;
            state.counters[name + "_max_ms"] = slowest;
            // Of the tap's time, what the switch took before the frame was drawn.
            state.counters[name + "_switch_ms"] = switching / 20;
            // A frame while the player looks, to weigh the tap's frame against.
            state.counters[name + "_rest_ms"] = restingTotal / (20 * 30);
            state.counters[name + "_rest_max_ms"] = slowestResting;
            state.counters[name + "_rss_mb"] = ResidentMegabytes();
            state.counters[name + "_heap_mb"] = HeldMegabytes();
        }
    }
}
BENCHMARK(ShowNextCar)->Iterations(1)->Unit(benchmark::kMillisecond);

/// One drawn frame of an editor while a finger drags its slider back and forth, each frame an edit that the
/// car shows: the gloss of the paint, and the rim's style and size, which rebuild all four wheels. Two sweeps
/// of the track, so that every rim and spoiler is shown.
void DragEditorSlider(benchmark::State& state, const char* editor, const char* slider) {
    Garage garage;
    garage.player.Tap("garage_customize_button");
    if (std::string_view(editor) == "customize_paint_button") {
        garage.player.Tap(editor);
        garage.player.Tap("customize_paint_body_button");
    } else {
        garage.player.Tap(editor);
    }
    for (int frame = 0; frame < 60; ++frame) garage.Frame();

    const engine::Slider* found = nullptr;
    for (const auto* each : game::Helper::FindTComponentsInScene<engine::Slider>()) {
        if (each->Object().Name() == slider) found = each;
    }
    const engine::Slider& track = *found;
    auto& input = garage.game.Service<engine::Input>();
    using Phase = engine::PointerEvent::Phase;
    input.Post(engine::PointerEvent{Phase::Down, 0, track.ScreenPointOf(track.Min())});
    int frame = 0;
    int sent = 0;
    const auto& render = garage.game.Service<engine::RenderSettings>();
    std::vector<double> frames;
    for ([[maybe_unused]] auto iteration : state) {
        const float share = std::abs(static_cast<float>(frame++ % 120) / 60 - 1);
        const auto start = Clock::now();
        input.Post(engine::PointerEvent{Phase::Move, 0,
                                        track.ScreenPointOf(std::lerp(track.Min(), track.Max(), share))});
        garage.Frame();
        frames.push_back(MillisecondsSince(start));
        sent += render.lastFrame.sent;
    }
    std::ranges::sort(frames);
    state.counters["median"] = frames[frames.size() / 2];
    state.counters["p99"] = frames[frames.size() * 99 / 100];
    state.counters["max"] = frames.back();
    input.Post(engine::PointerEvent{Phase::Up, 0, track.ScreenPointOf(track.Min())});
    state.counters["value"] = track.Value();
    // Meshes and textures that each frame sent to the graphics card.
    state.counters["sent"] = benchmark::Counter(sent, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(DragEditorSlider, gloss, "customize_paint_button", "customize_paint_glossy_slider")
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DragEditorSlider, rim_style, "customize_wheel_button", "customize_rim_type_slider")
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DragEditorSlider, rim_size, "customize_wheel_button", "customize_rim_resizer_slider")
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DragEditorSlider, spoiler, "customize_spoiler_button", "customize_spoiler_type_slider")
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

}  // namespace
