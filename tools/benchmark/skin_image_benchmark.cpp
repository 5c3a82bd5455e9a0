#include <benchmark/benchmark.h>

#include "app/application.h"
#include "engine/core/image_file.h"
#include "game/garage/skin_image_store.h"
#include "playtest/silent_setup.h"
#include "playtest/temporary_directory.h"

namespace {

/// Once in a run, when the first new car is shown.
void EncodeBlankDecal(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        benchmark::DoNotOptimize(EncodePng(game::Helper::GetTempSkinTexture()->Pixels()));
    }
}
BENCHMARK(EncodeBlankDecal)->Unit(benchmark::kMillisecond);

/// Whenever a car is shown for the first time.
void StoreBlankDecals(benchmark::State& state) {
    const playtest::TemporaryDirectory data;
    const app::Application application(
        playtest::SilentSetup(data.Path(), app::ApplicationSetup::Screen::None));

    int car = 0;
    for ([[maybe_unused]] auto iteration : state) {
        game::Helper::GenerateFirstTimeSkinTexture(std::to_string(++car));
    }
}
BENCHMARK(StoreBlankDecals)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
