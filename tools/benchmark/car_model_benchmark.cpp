#include <benchmark/benchmark.h>

#include "app/application.h"
#include "art/cars/car_model.h"
#include "game/shell/car_names.h"
#include "playtest/silent_setup.h"
#include "playtest/temporary_directory.h"

namespace {

/// From the files to the mesh and its markings, taking the cars in turn.
void BuildCarBody(benchmark::State& state) {
    const engine::Assets assets;
    std::size_t next = 0;
    for ([[maybe_unused]] auto iteration : state) {
        benchmark::DoNotOptimize(
            art::BuildCarModel(assets, game::Helper::CarNames[next++ % game::Helper::CarNames.size()]));
    }
}
BENCHMARK(BuildCarBody)->Unit(benchmark::kMillisecond);

/// What the showroom spends on a car that it shows for the first time: the whole car from its prefab, with
/// its body, wheels, records and look, up to the end of its first frame. The cars are taken in turn.
void AssembleCar(benchmark::State& state) {
    constexpr float kFrame = 1 / 60.0f;
    const playtest::TemporaryDirectory directory;
    app::Application application(
        playtest::SilentSetup(directory.Path(), app::ApplicationSetup::Screen::None));
    engine::World& world = application.GetWorld();
    for (int frame = 0; frame < 600 && world.SceneName() != game::kMainMenuScene; ++frame)
        application.StepSimulated(kFrame);
    if (world.SceneName() != game::kMainMenuScene) {
        state.SkipWithError("the showroom was not reached");
        return;
    }

    std::size_t next = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const std::string_view key = game::Helper::CarNames[next++ % game::Helper::CarNames.size()];
        engine::SceneObject& car =
            world.loader.Instantiate(world.loader.ReadPrefab(fmt::format("Car/{}", key)));
        application.StepSimulated(kFrame);

        state.PauseTiming();
        car.Destroy();
        application.StepSimulated(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(AssembleCar)->Unit(benchmark::kMillisecond);

}  // namespace
