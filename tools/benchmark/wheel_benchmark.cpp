/*
 * Times UpdateWheels on four wheels that all share the rim design with the most triangles, as a
 * worst case. The application runs without a screen and supplies the world, its assets and the
 * wheel prefab. Loading the wheels and choosing the rim happen before the timing starts.
 */
#include <benchmark/benchmark.h>

#include "app/application.h"
#include "art/cars/parts/rims.h"
#include "game/race/wheels/rotavel.h"
#include "playtest/silent_setup.h"
#include "playtest/temporary_directory.h"

namespace {

engine::MeshPtr HeaviestRim(const engine::Assets& assets) {
    engine::MeshData heaviest;
    for (int design = 0; design < art::kRimDesigns; ++design) {
        engine::MeshData rim = art::BuildRim(assets, design);
        // Index count stands for weight; on a tie the earlier design stays.
        if (rim.indices.size() > heaviest.indices.size()) heaviest = std::move(rim);
    }
    return std::make_shared<engine::Mesh>(std::move(heaviest));
}

/// What a change of rims in the garage costs.
void RebuildFourWheels(benchmark::State& state) {
    const playtest::TemporaryDirectory directory;
    app::Application application(
        playtest::SilentSetup(directory.Path(), app::ApplicationSetup::Screen::None));
    engine::World& world = application.GetWorld();

    const engine::MeshPtr rim = HeaviestRim(world.assets);
    std::vector<game::Rotavel*> wheels;
    // Two wheels for each side, so both values of the flag are in the measured cost.
    for (const bool isRight : {false, true, false, true}) {
        auto* wheel = world.loader.Instantiate(world.loader.ReadPrefab("cars/wheel")).Get<game::Rotavel>();
        wheel->IsRightWheel = isRight;
        wheel->ExternalSpokesMesh = rim;
        wheels.push_back(wheel);
    }
    for ([[maybe_unused]] auto iteration : state) {
        for (game::Rotavel* wheel : wheels) wheel->UpdateWheels();
    }
    // Three indices make a triangle; this counts one rim, not all four.
    state.counters["spoke triangles"] = static_cast<double>(rim->Data().indices.size()) / 3;
}
BENCHMARK(RebuildFourWheels)->Unit(benchmark::kMillisecond);

}  // namespace
