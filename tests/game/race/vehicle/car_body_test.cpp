/*
 * Counts the triangles of one car while the setup callback sees it at showroom detail, then again
 * once the race is set up, and requires a clear saving.
 */
#include "game/race/vehicle/car_body.h"

#include <gmock/gmock.h>

#include "engine/render/mesh_renderer.h"
#include "game/race/car_controller.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/scene_lookup.h"
#include "support/autopilot_race.h"

namespace game {
namespace {

/// What the car's shown renderers draw.
std::size_t TrianglesOf(SceneObject& car) {
    std::size_t triangles = 0;
    car.ForEach([&](SceneObject& object) {
        const auto* renderer = object.Get<engine::MeshRenderer>();
        // Inactive objects and renderers without a mesh add nothing.
        if (object.IsActive() && renderer && renderer->mesh)
            triangles += renderer->mesh->Data().indices.size() / 3;
    });
    return triangles;
}

// The same car, first in the showroom and then on the grid.
TEST(CarBody, IsBuiltLighterForARaceThanForTheShowroom) {
    std::size_t showroom = 0;
    test::AutopilotRace race(0, MapMode::TIME_LAP, [&](test::TestGame&) {
        SceneObject& car = Helper::FindTComponentInScene<VehicleManager>()->Object();
        EXPECT_EQ(car.Get<CarBody>()->Detail(), art::CarDetail::Showroom);
        showroom = TrianglesOf(car);
    });
    SceneObject& car = race.Car().Object();
    EXPECT_EQ(car.Get<CarBody>()->Detail(), art::CarDetail::Race);
    // Multiplying first keeps the whole-number limit close: 1,001 showroom triangles give 800, so
    // the race car may have 799 at most.
    EXPECT_LT(TrianglesOf(car), showroom * 4 / 5);
}

}  // namespace
}  // namespace game
