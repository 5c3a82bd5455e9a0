#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/application.h"
#include "game/shell/scenes_manager.h"
#include "playtest/silent_setup.h"
#include "playtest/temporary_directory.h"

namespace {

constexpr float kFrame = 1 / 60.0f;
constexpr int kSettledChanges = 5;  ///< Before the first reading: caches and pools fill once.
/// CHANGES=200 in the environment makes a longer run, which tells a cache that is still filling from a leak.
const int kChanges =
    std::getenv("CHANGES") ? std::max(kSettledChanges + 1, std::atoi(std::getenv("CHANGES"))) : 50;
constexpr int kRaceFrames = 60;  ///< In each scene, once it is in, so that it builds what it builds lazily.
/// From the menu to a race and back, then to the lobby and back.
const std::array<std::string, 4> kRound{"MainMenuScene", "track_0", "MainMenuScene", "LobbyScene"};

/// Resident memory now, in megabytes.
double ResidentMegabytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void GoTo(app::Application& game, const std::string& scene) {
    game::ScenesManager::Instance()->FadeToLevel(scene);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        game.StepSimulated(kFrame);
        const auto* scenes = game::ScenesManager::Instance();
        if (game.GetWorld().SceneName() == scene && scenes && scenes->IsSettled()) break;
    }
    if (game.GetWorld().SceneName() != scene) throw std::runtime_error("the scene did not load: " + scene);
    for (int frame = 0; frame < kRaceFrames; ++frame) game.StepSimulated(kFrame);
}

/// Fifty changes (or CHANGES) between the main menu, a race and the lobby: the memory that stays after each,
/// once the first few have filled what is filled once.
void SceneChangesKeepTheirMemory(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        const playtest::TemporaryDirectory data;
        app::Application game(playtest::SilentSetup(data.Path(), app::ApplicationSetup::Screen::Offscreen));
        GoTo(game, "MainMenuScene");
        double settled = 0;
        for (int change = 1; change <= kChanges; ++change) {
            GoTo(game, kRound[static_cast<std::size_t>(change) % kRound.size()]);
            if (change == kSettledChanges) settled = ResidentMegabytes();
        }
        const double last = ResidentMegabytes();
        state.counters["rss_settled_MB"] = settled;
        state.counters["rss_at_end_MB"] = last;
        state.counters["growth_per_change_MB"] = (last - settled) / (kChanges - kSettledChanges);
    }
}
BENCHMARK(SceneChangesKeepTheirMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
