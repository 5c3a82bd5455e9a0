#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/application.h"
#include "art/cars/car_model.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/data/data_manager.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "platform/painting/paint_layers.h"
#include "platform/painting/paint_surface.h"
#include "playtest/player.h"
#include "playtest/silent_setup.h"
#include "playtest/temporary_directory.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec2;
using engine::Vec3;

constexpr int kSide = 1024;

engine::MeshData CarBody() {
    const engine::Assets assets;
    return art::BuildCarModel(assets, "nissan_silvia_s13").body;
}

/// What entering the skin editor costs the first time: where every texel of the paint lies, sorted in space,
/// and the tree that the pointer's rays go down.
void BuildPaintSurface(benchmark::State& state) {
    const engine::MeshData body = CarBody();
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(platform::PaintSurface(body, art::CarModel::kPaint, kSide, kSide));
}
BENCHMARK(BuildPaintSurface)->Unit(benchmark::kMillisecond);

/// A brush of range(0) centimetres laid on the door: the pointer's ray, the stamp and its texels, as a
/// preview (what every frame of a drag pays) or put on the paint, and the changed rows handed to the texture.
void StampOnTheDoor(benchmark::State& state, bool isPreview) {
    const engine::MeshData body = CarBody();
    const platform::PaintSurface surface(body, art::CarModel::kPaint, kSide, kSide);
    platform::PaintLayers layers(kSide, kSide, engine::Pixmap(kSide, kSide));
    platform::DecalBrush brush;
    brush.size = static_cast<float>(state.range(0)) / 100;
    std::size_t texels = 0;
    float along = 0;
    for ([[maybe_unused]] auto iteration : state) {
        along = along > 1 ? -1 : along + 0.01f;
        const auto hit = surface.Aim(Vec3(3, 0.6f, along), -engine::kRight);
        if (!hit) continue;
        platform::Stamp stamp;
        platform::DrawStamp(surface.Grid(),
                            platform::DecalProjector::Aim(brush, hit->point, hit->normal, engine::kUp), brush,
                            stamp);
        texels = stamp.size();
        if (isPreview) {
            layers.Preview(std::move(stamp));
        } else {
            layers.Apply(stamp);
        }
        layers.Publish();
    }
    state.counters["texels"] = static_cast<double>(texels);
}
BENCHMARK_CAPTURE(StampOnTheDoor, preview, true)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StampOnTheDoor, stamp, false)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

double Percentile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    return samples[std::min(samples.size() - 1,
                            static_cast<std::size_t>(share * static_cast<double>(samples.size())))];
}

/// The pixels along the middle row of the window where a press would land on the car's paint and on no
/// control.
std::vector<Vec2> PaintedPixels(app::Application& game) {
    const Vec2 window = game.Service<engine::Ui>().Layout().WindowSize();
    const engine::Camera* camera = engine::Camera::Main(game.GetWorld());
    const auto* rig = game::DataManager::Instance()->GetCurrentVehicleManager();
    if (!camera || !rig) return {};
    const engine::Mat4 back = glm::inverse(camera->ViewProjection(window.x / window.y));
    std::vector<Vec2> found;
    for (float x = 0; x < window.x; x += 8) {
        const Vec2 pixel(x, window.y * 0.5f);
        if (game.Service<engine::Ui>().Layout().HitTest(pixel)) continue;
        const Vec2 ndc = pixel / window * 2.0f - 1.0f;
        const engine::Vec4 near = back * engine::Vec4(ndc, -1, 1), far = back * engine::Vec4(ndc, 1, 1);
        const Vec3 from = Vec3(near) / near.w;
        if (rig->vornPaintable->Aim(from, engine::Direction(Vec3(far) / far.w - from)))
            found.push_back(pixel);
    }
    return found;
}

/// Frames of the skin editor at 1280 x 720 while a finger holds the brush on the car and drags it to and fro
/// along the car's side, so that every frame draws the brush's preview anew. Each iteration is a frame of the
/// game and its drawing, read back (or, with SWAP=1, shown and finished). Counters: the median and 99th
/// percentile of the whole frame and of the game's own step, and the median frame of the editor at rest just
/// before, in milliseconds.
void DragBrushOverTheCar(benchmark::State& state) {
    const playtest::TemporaryDirectory data;
    app::ApplicationSetup setup =
        playtest::SilentSetup(data.Path(), app::ApplicationSetup::Screen::Offscreen);
    app::Application game(std::move(setup));
    playtest::Player player(game);
    player.WaitForScene("MainMenuScene");
    player.Tap("tutorial_start_close_button");
    player.Tap("menu_garage_button");
    player.Tap("garage_customize_button");
    player.Tap("customize_skin_button");
    player.Tap("customize_skin_tribal_button");
    player.Tap("customize_vinyl_lock_button");
    player.Tap("customize_vinyl_mirror_button");
    player.Wait(1);
    const std::vector<Vec2> onTheCar = PaintedPixels(game);
    if (onTheCar.size() < 2) {
        state.SkipWithError("no paint of the car is in view");
        return;
    }

    const bool swapped = std::getenv("SWAP") && *std::getenv("SWAP");
    const auto frame = [&] {
        const Clock::time_point start = Clock::now();
        game.Step(1.0f / 60);
        const Clock::time_point stepped = Clock::now();
        if (swapped) {
            game.Present();
            glFinish();
        } else {
            benchmark::DoNotOptimize(game.Screenshot());
        }
        return std::pair{std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                         std::chrono::duration<double, std::milli>(stepped - start).count()};
    };
    std::vector<double> resting;
    for (int i = 0; i < 60; ++i) resting.push_back(frame().first);

    auto& input = game.Service<engine::Input>();
    using Phase = engine::PointerEvent::Phase;
    input.Post(engine::PointerEvent{Phase::Down, 0, onTheCar.front()});
    std::vector<double> frames, steps;
    std::size_t next = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const std::size_t at = next++ % (2 * onTheCar.size());
        const Vec2 pixel = onTheCar[at < onTheCar.size() ? at : 2 * onTheCar.size() - at - 1];
        input.Post(engine::PointerEvent{Phase::Move, 0, pixel});
        const auto [whole, step] = frame();
        frames.push_back(whole);
        steps.push_back(step);
    }
    input.Post(engine::PointerEvent{Phase::Cancel, 0, onTheCar.front()});
    state.counters["restingMedian"] = Percentile(resting, 0.5);
    state.counters["median"] = Percentile(frames, 0.5);
    state.counters["p99"] = Percentile(frames, 0.99);
    state.counters["gameMedian"] = Percentile(steps, 0.5);
    state.counters["gameP99"] = Percentile(steps, 0.99);
}
BENCHMARK(DragBrushOverTheCar)->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace
