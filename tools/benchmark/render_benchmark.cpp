/*
 * Draws a made-up race scene offscreen and times its frames. StartRaceLoad writes the scene text
 * to a temporary directory, starts the application on it and has Furnish give the loaded objects
 * their meshes and textures, since the text holds only their places and materials. DrawRaceLoad
 * then redraws a still view at each quality level, while DrawRaceFrame also moves the camera,
 * steps the world and can add a camera effect. Both read the picture back in every iteration and
 * draw untimed frames first.
 */
#include <benchmark/benchmark.h>

#include <fstream>

#include "app/application.h"
#include "art/cars/car_model.h"
#include "art/geometry/mesh_builder.h"
#include "engine/render/background_blur.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/motion_blur.h"
#include "engine/render/post_processing.h"
#include "playtest/silent_setup.h"
#include "playtest/temporary_directory.h"

namespace {

using engine::MeshData;
using engine::Texture;
using engine::Vec2;
using engine::Vec3;

// Furnish and DrawRaceFrame find objects by these names, so a rename here must be made there too.
// Each MeshRenderer needs at least one material, because Furnish sets a texture on the first.
constexpr const char* kScene = R"(
objects:
  - {name: Eye, tag: MainCamera, position: [1.5, 2, -5.5], rotation: [10, -12, 0], Camera: {}}
  - {name: Air, Environment: {fogDensity: 0.003}}
  - {name: Sky, MeshRenderer: {materials: [{shader: unlit, doubleSided: true, order: 1}]}}
  - {name: Smoke, MeshRenderer: {materials: [{shader: unlit, blend: alpha, _Color: "#FFFFFF30"}]}}
  - {repeat: 64, name: Land, MeshRenderer: {materials: [{shader: matte}]}}
  - name: Car
    Projector: {size: [1.8, 4.3]}
    MeshRenderer:
      smoothed: true
      materials:
        - {shader: car_paint, _Color: "#1E5BD8"}
        - {shader: car_glass, blend: alpha}
        - {shader: lamp_shade, blend: alpha}
)";

// A tile of 28 x 28 points, so 27 x 27 squares or 1,458 triangles; the 64 tiles of the scene make
// 93,312, nearly all of the load. The last point lies at 27 * 20 / 27 = 20, the spacing that
// Furnish uses, so neighbouring tiles meet without a gap.
MeshData Land() {
    art::MeshBuilder builder;
    builder.Grid(28, 28, [](int column, int row) {
        const Vec2 place = Vec2(column, row) * (20.0f / 27);
        return art::Vertex{.position = {place.x, 0, place.y}, .uv = place / 4.0f};
    });
    return builder.Take();
}

// The camera is inside this shape and sees its inner faces, which needs the `doubleSided` of the
// scene's material.
MeshData Sky() {
    art::MeshBuilder builder;
    builder.Blob(Vec3(0), Vec3(1000), 1, {}, 24);
    return builder.Take();
}

// A row of 24 unit squares, from (-1.5, 0, -1.5) to (-6.1, 0, 0.8). Each is shifted by only 0.2 of
// its width, so they overlap and the same pixels are blended several times.
MeshData Smoke() {
    art::MeshBuilder builder;
    for (int puff = 0; puff < 24; ++puff) {
        const Vec3 corner(-1.5f - 0.2f * static_cast<float>(puff), 0,
                          -1.5f + 0.1f * static_cast<float>(puff));
        builder.Grid(2, 2, [&](int column, int row) {
            return art::Vertex{corner + Vec3(column, row, 0), -engine::kForward, Vec2(column, row)};
        });
    }
    return builder.Take();
}

// Gives every object with a MeshRenderer a mesh of its own, even the identical tiles of land, so
// that none of them share geometry. The car brings its own markings; the others share one texture.
// A name other than Car, Sky or Smoke gets the mesh of the land.
void Furnish(engine::World& world) {
    const auto texture = std::make_shared<Texture>(engine::Pixmap(512, 512, {110, 120, 130, 255}),
                                                   Texture::Filter::Mipmapped, Texture::Wrap::Repeat);
    int tile = 0;
    world.ForEach([&](engine::SceneObject& object) {
        auto* renderer = object.Get<engine::MeshRenderer>();
        if (!renderer) return;
        renderer->mesh = std::make_shared<engine::Mesh>();
        MeshData& mesh = renderer->mesh->Edit();
        if (object.Name() == "Car") {
            art::CarModel car = art::BuildCarModel(world.assets, "nissan_silvia_s13");
            mesh = std::move(car.body);
            renderer->materials[0]->Set("_MarkingsTex", std::make_shared<Texture>(std::move(car.markings)));
            return;
        }
        renderer->materials[0]->Set("_MainTex", texture);
        mesh = object.Name() == "Sky" ? Sky() : object.Name() == "Smoke" ? Smoke() : Land();
        if (object.Name() == "Land") {
            // Four tiles to a row, taken before `tile` is advanced below: tile 5 is in row 1,
            // column 1, and lands at (-20, 0, 0). The 64 tiles cover x from -40 to 40 and z from
            // -20 to 300.
            const int row = tile / 4;
            object.local.position = Vec3(tile++ % 4 - 2, 0, row - 1) * 20.0f;
        }
    });
}

// The application reads its scene out of `data`, so callers declare the directory first and it is
// destroyed after the application.
std::unique_ptr<app::Application> StartRaceLoad(const playtest::TemporaryDirectory& data, glm::ivec2 size) {
    std::filesystem::create_directory(data.Path() / "scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the application loads it. A stream creates no directories, hence the step above.
    std::ofstream(data.Path() / "scenes/Load.yaml") << kScene;

    app::ApplicationSetup setup =
        playtest::SilentSetup(data.Path(), app::ApplicationSetup::Screen::Offscreen);
    setup.size = size;
    setup.assets = setup.assets.OverlaidWith(data.Path());
    setup.firstScene = "Load";
    auto game = std::make_unique<app::Application>(std::move(setup));
    Furnish(game->GetWorld());
    return game;
}

/// A frame with the load of a race (100,000 triangles, a sky, smoke and a car) at each quality level.
void DrawRaceLoad(benchmark::State& state) {
    const playtest::TemporaryDirectory data;
    const auto owner = StartRaceLoad(data, {854, 480});
    app::Application& game = *owner;
    auto& settings = game.Service<engine::RenderSettings>();
    settings.quality = static_cast<int>(state.range(0));
    // One frame outside the timing, so that the costs of a first frame stay out of the result.
    game.Screenshot();

    // Reading the pixels back is what waits for the frame to be finished.
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(game.Screenshot());
    // These describe the last frame alone, not a sum over the iterations.
    state.counters["drawCalls"] = settings.lastFrame.drawCalls;
    state.counters["triangles"] = settings.lastFrame.triangles;
}
BENCHMARK(DrawRaceLoad)
    ->DenseRange(1, 3)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The benchmark's third argument is cast to this, and the registration below spells most values as
// the numbers 0 to 4, so the order matters.
enum class Effect { None, Grade, Bloom, MotionBlur, BackgroundBlur };

/// A race frame at 1280x720 with a moving camera, by quality level, view scale in percent, camera effect and
/// whether the scene is drawn at all.
/// Each frame is also a step of the world, which is what gives the motion blur its trail.
void DrawRaceFrame(benchmark::State& state) {
    const playtest::TemporaryDirectory data;
    const auto owner = StartRaceLoad(data, {1280, 720});
    app::Application& game = *owner;
    // Without the load, what is left is the effect and the fixed cost of a frame.
    if (state.range(3) == 0) {
        // The renderers are switched off rather than removed, so the world still steps the same
        // objects.
        game.GetWorld().ForEach([](engine::SceneObject& object) {
            if (auto* renderer = object.Get<engine::MeshRenderer>()) renderer->SetEnabled(false);
        });
    }
    auto& settings = game.Service<engine::RenderSettings>();
    settings.quality = static_cast<int>(state.range(0));
    settings.viewScale = static_cast<float>(state.range(1)) / 100;

    engine::SceneObject& eye =
        *game.GetWorld().Search([](const engine::SceneObject& object) { return object.Name() == "Eye"; });
    const auto effect = static_cast<Effect>(state.range(2));
    // Grade and Bloom add the same component and differ only in its `bloom` flag, so the gap
    // between their times is the price of the bloom.
    if (effect == Effect::Grade || effect == Effect::Bloom)
        eye.Add<engine::PostProcessing>().bloom = effect == Effect::Bloom;
    if (effect == Effect::MotionBlur) eye.Add<engine::MotionBlur>();
    if (effect == Effect::BackgroundBlur) eye.Add<engine::BackgroundBlur>();

    constexpr float kFrame = 1.0f / 60;
    constexpr float kMetresPerFrame = 0.6f;  // About 130 km/h.
    const engine::Vec3 start = eye.local.position;
    int frame = 0;
    const auto next = [&] {
        // Computed from the start each time, so no error builds up: the camera runs 0 to 17.4 m
        // ahead in 30 frames, then jumps back, and every run keeps to the same stretch of the
        // scene.
        eye.local.position = start + engine::kForward * (kMetresPerFrame * static_cast<float>(frame++ % 30));
        game.Step(kFrame);
        return game.Screenshot();
    };
    // Untimed frames, which also give the motion blur earlier frames to work from before the clock
    // starts.
    for (int warm = 0; warm < 3; ++warm) next();
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(next());
}
// Three sets of 9, 10 and 4 combinations: quality against view scale with no effect, every effect
// with and without the load, and the effects at the lowest quality and scale.
BENCHMARK(DrawRaceFrame)
    ->ArgsProduct({{1, 2, 3}, {50, 67, 100}, {static_cast<int>(Effect::None)}, {1}})
    ->ArgsProduct({{2}, {100}, {0, 1, 2, 3, 4}, {0, 1}})
    ->ArgsProduct({{1}, {50}, {1, 2, 3, 4}, {1}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
