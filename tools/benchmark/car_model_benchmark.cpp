#include <benchmark/benchmark.h>

#include "art/cars/car_model.h"
#include "game/shell/car_names.h"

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

}  // namespace
