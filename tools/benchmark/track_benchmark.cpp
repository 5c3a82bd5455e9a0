#include <benchmark/benchmark.h>

#include "app/application.h"
#include "art/tracks/track.h"
#include "engine/render/render_settings.h"
#include "playtest/temporary_directory.h"

namespace {

/// From a track's description to its meshes and pictures, taking the ten in turn.
void BuildOneTrack(benchmark::State& state) {
    const engine::Assets assets;
    int next = 0;
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(art::BuildTrack(assets, fmt::format("track_{}", next++ % 10)));
}
BENCHMARK(BuildOneTrack)->Unit(benchmark::kMillisecond);

/// A frame of a track with a car on its grid, at 1280 x 720, with the draw calls and triangles it took.
void DrawTrackFrame(benchmark::State& state) {
    const playtest::TemporaryDirectory data;
    app::ApplicationSetup setup;
    setup.settings.game.dataDirectory = data.Path();
    setup.screen = app::ApplicationSetup::Screen::Offscreen;
    setup.size = {1280, 720};
    setup.sound = engine::AudioDevice::Output::None;
    setup.firstScene = fmt::format("track_{}", state.range(0));
    app::Application game(std::move(setup));
    for (int frame = 0; frame < 120; ++frame) game.StepSimulated(1 / 60.0f);
    game.Screenshot();

    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(game.Screenshot());
    const auto& settings = game.Service<engine::RenderSettings>();
    state.counters["drawCalls"] = settings.lastFrame.drawCalls;
    state.counters["triangles"] = settings.lastFrame.triangles;
}
BENCHMARK(DrawTrackFrame)
    ->DenseRange(0, 9)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
