/*
 * Times the application from its construction to its first screenshot with a clock of its own, so
 * that preparing the data directory stays out of the figure.
 */
#include <benchmark/benchmark.h>

#include "app/application.h"
#include "playtest/silent_setup.h"
#include "playtest/temporary_directory.h"

namespace {

/// From nothing to the pixels of the first frame, on a first run.
void BootToFirstFrame(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        const playtest::TemporaryDirectory data;
        app::ApplicationSetup setup =
            playtest::SilentSetup(data.Path(), app::ApplicationSetup::Screen::Offscreen);

        const auto start = std::chrono::steady_clock::now();
        app::Application game(std::move(setup));
        benchmark::DoNotOptimize(game.Screenshot());
        // Taken before the game and its directory are destroyed, so their cleanup is not counted.
        // UseManualTime reports this value.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BootToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
