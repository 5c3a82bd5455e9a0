/*
 * Drives one car over a flat floor and reads back the meshes drawn for tyre marks and smoke. A
 * test lets the car settle, makes it roll or slide, and then compares vertices. Sliding has to
 * produce both, rolling has to produce neither, and a mark has to break off at a teleport and
 * while the effects are disabled.
 */
#include "game/race/vehicle/vehicle_tire_effects.h"

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "game/race/vehicle/tire_mark_renderer.h"
#include "game/race/vehicle/vehicle_controller.h"
#include "support/test_game.h"

namespace Korvex {
namespace {

using engine::Vec3;

// The floor's top is at y 0, the height at which marks are expected. The one wheel entry is
// repeated for four corners.
constexpr std::string_view kScene = R"(
- {name: Eye, tag: MainCamera, position: [0, 30, -60], Camera: {}}
- {name: Ground, BoxCollider: {center: [0, -1, 0], size: [900, 2, 900]}}
- name: Car
  BoxCollider: {center: [0, 0.7, 0], size: [1.8, 1, 4.3]}
  RigidBody: {mass: 1200}
  VehicleController: {}
  VehicleTireEffects: {}
  children:
    - repeat: [{x: -0.8, z: 1.3}, {x: 0.8, z: 1.3}, {x: -0.8, z: -1.3}, {x: 0.8, z: -1.3}]
      position: [$x, 0.318, $z]
      WheelCollider: {}
)";

class TireEffects : public testing::Test {
protected:
    template <class T>
    engine::MeshData Drawn() {
        // There may be no mesh at all before anything is drawn, and an empty one then stands in
        // for it, so callers can test positions directly.
        const engine::MeshPtr mesh = game.Get<T>("TireEffects").Describe().mesh;
        return mesh ? mesh->Data() : engine::MeshData{};
    }
    void SlideSideways() {
        // The car's own sideways axis is turned into world space, and the new velocity replaces
        // the old one, so the tyres slip whatever way the car faces.
        car.cachedRigidbody()->velocity = car.Object().Rotation() * Vec3(20, 0, 0);
        game.Run(0.4f);
    }

    test::TestGame game{kScene};
    VehicleController& car = game.Get<VehicleController>("Car");
};

TEST_F(TireEffects, OnlySlidingTyresLeaveMarksAndSmoke) {
    game.Run(0.5f);
    car.throttleInput = 0.1f;
    game.Run(3);
    // A car that stood still would leave no marks either, so it has to be rolling for the next
    // checks to mean anything.
    ASSERT_GT(car.speed(), 1);
    EXPECT_TRUE(Drawn<TireMarkRenderer>().positions.empty());
    EXPECT_TRUE(Drawn<engine::ParticleSystem>().positions.empty());

    SlideSideways();
    const engine::Bounds marks = Drawn<TireMarkRenderer>().ComputeBounds();
    // At 20 for 0.4 seconds the car could go 8 at most, and friction takes some of that.
    EXPECT_GT(marks.Size().x, 5);
    EXPECT_NEAR(marks.min.y, 0, 0.01f);
    EXPECT_NEAR(marks.max.y, 0, 0.01f);
    EXPECT_FALSE(Drawn<engine::ParticleSystem>().positions.empty());
}

TEST_F(TireEffects, NoMarkSpansATeleportOrTheTimeSwitchedOff) {
    game.Run(0.5f);
    SlideSideways();
    // The jump of 4 is longer than the 1.5 allowed between the ends of a piece below, so a piece
    // drawn across it would be caught.
    car.cachedRigidbody()->Teleport(car.Object().Position() + Vec3(0, 0, 4), car.Object().Rotation());
    SlideSideways();

    auto& effects = game.Get<VehicleTireEffects>("Car");
    effects.SetEnabled(false);
    const std::vector<Vec3> before = Drawn<TireMarkRenderer>().positions;
    SlideSideways();
    EXPECT_EQ(Drawn<TireMarkRenderer>().positions, before);
    effects.SetEnabled(true);
    SlideSideways();

    const std::vector<Vec3> points = Drawn<TireMarkRenderer>().positions;
    ASSERT_GT(points.size(), before.size());
    // Vertices are taken in groups of four, and the first and third of a group are compared.
    for (std::size_t i = 0; i < points.size(); i += 4)
        EXPECT_LT(glm::distance(points[i], points[i + 2]), 1.5f);
}

}  // namespace
}  // namespace Korvex
