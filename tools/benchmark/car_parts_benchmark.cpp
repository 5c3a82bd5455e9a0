#include <benchmark/benchmark.h>

#include "art/cars/parts/rims.h"

namespace {

/// Reading and building one rim, averaged over all the designs.
void BuildOneRim(benchmark::State& state) {
    const engine::Assets assets;
    int index = 0;
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(art::BuildRim(assets, index++ % art::kRimDesigns));
}
BENCHMARK(BuildOneRim)->Unit(benchmark::kMillisecond);

}  // namespace
