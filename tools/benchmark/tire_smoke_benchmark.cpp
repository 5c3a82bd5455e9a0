/*
 * Times drawing a car that spins its wheels on the spot, at three quality settings, with and
 * without throttle. The scene is written to a temporary folder, laid over the normal assets and
 * opened as the first scene. The simulation runs 200 steps before the timing and then stands
 * still, so the measured screenshots all draw the same moment.
 */
#include <benchmark/benchmark.h>

#include <fstream>

#include "app/application.h"
#include "engine/render/render_settings.h"
#include "game/race/vehicle/vehicle_controller.h"
#include "playtest/silent_setup.h"
#include "playtest/temporary_directory.h"

namespace {

constexpr std::string_view kScene = R"(objects:
- {name: Ground, BoxCollider: {center: [0, -1, 0], size: [900, 2, 900]}}
- name: Car
  BoxCollider: {center: [0, 0.7, 0], size: [1.8, 1, 4.3]}
  RigidBody: {mass: 1200}
  VehicleController: {}
  VehicleTireEffects: {}
  children:
    - {tag: MainCamera, position: [0, 2, -6], rotation: [10, 0, 0], Camera: {}}
    - repeat: [{x: -0.8, z: 1.3}, {x: 0.8, z: 1.3}, {x: -0.8, z: -1.3}, {x: 0.8, z: -1.3}]
      position: [$x, 0.318, $z]
      WheelCollider: {}
)";

/// A frame with nothing in it but the thickest smoke there is: a car's that spins its wheels on the spot.
void DrawBurnout(benchmark::State& state) {
    const playtest::TemporaryDirectory folder;
    create_directory(folder.Path() / "scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // application reads it.
    std::ofstream(folder.Path() / "scenes/Burnout.yaml") << kScene;
    app::ApplicationSetup setup =
        playtest::SilentSetup(folder.Path() / "data", app::ApplicationSetup::Screen::Offscreen);
    setup.assets = setup.assets.OverlaidWith(folder.Path());
    setup.firstScene = "Burnout";
    app::Application game(std::move(setup));
    game.Service<engine::RenderSettings>().quality = static_cast<int>(state.range(0));

    auto& car = *game.GetWorld()
                     .Search([](auto& object) { return object.Name() == "Car"; })
                     ->Get<Korvex::VehicleController>();
    // 0 leaves the wheels undriven, the baseline to subtract from the run with 1.
    car.throttleInput = static_cast<float>(state.range(1));
    for (int step = 0; step < 200; ++step) {
        // Cleared before every step, or the throttle would drive the car away from its smoke.
        car.cachedRigidbody()->velocity = {};
        game.StepSimulated(engine::kPhysicsStep);
    }
    // Keeps the one-time work of a first drawing out of the measurement.
    game.Screenshot();
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(game.Screenshot());
}
BENCHMARK(DrawBurnout)
    ->ArgNames({"quality", "smoke"})
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->Iterations(20)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
