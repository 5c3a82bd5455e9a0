#pragma once

#include <functional>

#include "engine/scene/world.h"
#include "game/race/course_line.h"
#include "game/race/vehicle/vehicle_controller.h"
#include "playtest/autopilot.h"

namespace test {

/// The game's cars, as they are sold.
const std::vector<game::CarData>& StockCars();
game::CarData FullyUpgraded(game::CarData car);

/// A right-hand circle that starts at the origin, along z.
game::CourseLine Circle(float radius);

/// One car in a world of its own with nothing to see, driven through on/off buttons a physics step at a time.
/// It starts at the origin, facing along z, on an endless floor.
class TestCar {
public:
    explicit TestCar(const game::CarData& data, float speed = 0);

    /// A solid box.
    engine::BoxCollider& AddBox(engine::Vec3 position, engine::Vec3 size);
    /// Replaces the floor with a road that has a wall along each edge, and puts the car on its start.
    void AddRoad(const game::CourseLine& line, float width);

    void Step(const playtest::Buttons& buttons);
    /// Calls `watch` after each step.
    void Hold(const playtest::Buttons& buttons, float seconds, const std::function<void()>& watch = {});
    void Drive(playtest::Autopilot& autopilot, float seconds, const std::function<void()>& watch = {});
    /// The seconds until the condition came true, or a minute.
    float HoldUntil(const playtest::Buttons& buttons, const std::function<bool()>& condition);

    engine::Vec3 Position() const { return object.Position(); }
    float Speed() const { return glm::length(body.velocity); }
    /// Degrees from upright.
    float Tilt() const;
    /// What decides whether a drift scores: the larger sideways slip of the rear tyres.
    float RearSlip() const;

    engine::Physics physics;
    engine::World world;
    engine::SceneObject& floor;
    engine::SceneObject& object;
    engine::RigidBody& body;
    Korvex::VehicleController& controller;
};

}  // namespace test
