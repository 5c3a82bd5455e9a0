#include <benchmark/benchmark.h>

#include "art/brushes/brushes.h"

namespace {

/// One palette of the skin editor, as the garage builds it on opening.
void BuildBrushSet(benchmark::State& state) {
    const auto set = static_cast<art::BrushSet>(state.range(0));
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(art::BuildBrushes(set));
}
BENCHMARK(BuildBrushSet)->ArgName("set")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
