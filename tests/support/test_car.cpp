/*
 * Puts one car into a bare world and drives it by fixed physics steps. The constructor builds the
 * world around the physics, then the floor, the car's object, its body and its controller, in the
 * order the header declares them, because each part needs earlier ones. All driving ends in Step,
 * which turns on/off buttons into the controller's gradual inputs, advances the world once and
 * checks for faults. Hold, Drive and HoldUntil differ in where the buttons come from and when they
 * stop.
 */
#include "support/test_car.h"

#include <gtest/gtest.h>

#include "game/data/record_json.h"
#include "game/data/rules/upgrades.h"

namespace test {
namespace {

using engine::kPhysicsStep;
using engine::Vec3;

// Change of the steering input per second: from centre to full lock takes about 0.17 s, and from
// full lock back to centre half of that.
constexpr float kSteerRate = 6;
constexpr float kSteerReturnRate = 12;

// Offers one physics object under both interfaces. The class declares physics before world, so it
// exists when this runs and outlives the world.
engine::WorldSetup WithPhysics(engine::Physics& physics) {
    engine::WorldSetup setup;
    setup.services.Provide<engine::Physics, engine::Simulation>(physics, physics);
    return setup;
}

Korvex::VehicleController& BuildCar(engine::SceneObject& car) {
    auto& box = car.Add<engine::BoxCollider>();
    // The underside is at 0.75 - 0.55 = 0.2 m, so the box clears the ground and the wheels carry
    // the car.
    box.center = {0, 0.75f, 0};
    box.size = {1.8f, 1.1f, 4.3f};
    // Front pair first, and within a pair the negative x first. RearSlip relies on this order when
    // it takes wheels 2 and 3 as the rear ones.
    for (const float z : {1.3f, -1.3f}) {
        for (const float x : {-0.78f, 0.78f}) {
            engine::SceneObject& corner = car.AddChild("Corner");
            corner.local.position = {x, 0.318f, z};
            auto& wheel = corner.AddChild("Pivot").AddChild("Collider").Add<Korvex::WheelCollider>();
            wheel.knuckle = &wheel.Object().AddChild("Knuckle");
            wheel.wheel = &wheel.knuckle->AddChild("Spin");
        }
    }
    return car.Add<Korvex::VehicleController>();
}

/// The strip between two lines that run beside the course, each given as (to the right, up).
void AddStrip(engine::World& world, const game::CourseLine& line, engine::Vec2 from, engine::Vec2 to) {
    engine::MeshData mesh;
    // One cross-section at least every 3 m: 100 m gives 33 of them, 3.03 m apart. A line shorter
    // than 3 m gives none, and so an empty mesh.
    const auto count = static_cast<std::uint32_t>(line.Length() / 3);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto point = line.At(line.Length() * static_cast<float>(i) / static_cast<float>(count));
        for (const engine::Vec2& edge : {from, to}) {
            mesh.positions.push_back(point.position + point.right * edge.x + engine::kUp * edge.y);
        }
        // Two triangles join this section's vertices 2i and 2i + 1 to the next section's pair. The
        // remainder closes the loop: with 33 sections, i = 32 and corner 2 give 66 % 66 = 0, the
        // first vertex.
        for (const std::uint32_t corner : {0, 2, 1, 1, 2, 3})
            mesh.indices.push_back((2 * i + corner) % (2 * count));
    }
    world.CreateObject("Strip").Add<engine::MeshCollider>().mesh = std::make_shared<engine::Mesh>(mesh);
}

}  // namespace

const std::vector<game::CarData>& StockCars() {
    // Read and parsed on the first call; later calls share the same list, so references into it
    // stay valid.
    static const std::vector<game::CarData> cars =
        nlohmann::json::parse(engine::Assets().Read("Datas/CarData.json").value());
    return cars;
}

game::CarData FullyUpgraded(game::CarData car) {
    using enum game::UpgradeCategory;
    for (const auto category : {ENGINE, ACCELERATION, SUSPENSION, HANDLING, CHASSIS, BRAKE}) {
        // Levels are raised one at a time on the by-value copy, which leaves the caller's car as
        // it was.
        for (int level = 0; level < game::kMaxUpgradeLevel; ++level) game::RaiseLevel(car, category);
    }
    return car;
}

game::CourseLine Circle(float radius) {
    std::vector<Vec3> points;
    for (int degrees = 0; degrees < 360; degrees += 10) {
        // The centre lies one radius to the right. With radius 70, 0 degrees gives the origin and
        // 90 degrees gives (70, 0, 70). 360 is left out because it would repeat the first point.
        points.push_back(
            radius *
            (engine::kRight - engine::AngleAxis(static_cast<float>(degrees), engine::kUp) * engine::kRight));
    }
    return game::CourseLine(points);
}

// The floor box is 10 thick around y = -5, which puts its top at 0.
TestCar::TestCar(const game::CarData& data, float speed)
    : world(WithPhysics(physics)),
      floor(AddBox({0, -5, 0}, {8000, 10, 8000}).Object()),
      object(world.CreateObject("Car")),
      body(object.Add<engine::RigidBody>()),
      controller(BuildCar(object)) {
    controller.SetupCarData(data);
    body.velocity = {0, 0, speed};
}

engine::BoxCollider& TestCar::AddBox(Vec3 position, Vec3 size) {
    auto& box = world.CreateObject("Box").Add<engine::BoxCollider>();
    box.Object().local.position = position;
    box.size = size;
    return box;
}

void TestCar::AddRoad(const game::CourseLine& line, float width) {
    floor.SetActive(false);
    const float half = width / 2;
    // The surface reaches 1 m past both walls, and the walls start 0.5 m below it, so there is no
    // gap at their feet. A width of 17 puts the walls at 8.5 and the edges at 9.5 either side.
    AddStrip(world, line, {-half - 1, 0}, {half + 1, 0});
    for (const float side : {-half, half}) AddStrip(world, line, {side, -0.5f}, {side, 1});
    body.Teleport(line.At(0).position, engine::LookRotation(line.At(0).forward));
}

void TestCar::Step(const playtest::Buttons& buttons) {
    const auto steer = static_cast<float>(buttons.steer);
    // Steering back uses the faster rate until the input crosses zero. At 0.5 with the opposite
    // button held, the product is negative and the rate is 12; past zero it is 6.
    const bool isReturning = steer == 0 || steer * controller.steerInput < 0;
    controller.steerInput = engine::MoveTowards(controller.steerInput, steer,
                                                (isReturning ? kSteerReturnRate : kSteerRate) * kPhysicsStep);
    // The brake button doubles as reverse: at 0.1 or slower it becomes full negative throttle,
    // overriding the throttle button, and the brake input stays 0.
    const bool reverses = buttons.brake && controller.speed() <= 0.1f;
    controller.throttleInput = reverses ? -1.0f : static_cast<float>(buttons.throttle);
    controller.brakeInput = buttons.brake && !reverses ? 1 : 0;
    controller.handbrakeInput = buttons.handbrake ? 1 : 0;
    world.Step(kPhysicsStep);
    // A failed assertion leaves just this function, so a loop in Hold or HoldUntil goes on
    // stepping.
    ASSERT_EQ(world.faults.Count(), 0) << world.faults.Latest();
}

void TestCar::Hold(const playtest::Buttons& buttons, float seconds, const std::function<void()>& watch) {
    // Rounded to the nearest whole step; less than half a step runs none.
    for (long left = std::lround(seconds / kPhysicsStep); left > 0; --left) {
        Step(buttons);
        if (watch) watch();
    }
}

void TestCar::Drive(playtest::Autopilot& autopilot, float seconds, const std::function<void()>& watch) {
    for (long left = std::lround(seconds / kPhysicsStep); left > 0; --left) {
        // Holding for exactly one step lets the autopilot see the car's new state before each
        // step, and calls the watcher once per step.
        Hold(autopilot.Drive(playtest::CarState::Of(body), kPhysicsStep), kPhysicsStep, watch);
    }
}

// Takes at least one step even if the condition already holds. Running out of time is not reported
// apart: the caller just gets about 60.
float TestCar::HoldUntil(const playtest::Buttons& buttons, const std::function<bool()>& condition) {
    const double start = world.Time().now;
    do {
        Step(buttons);
    } while (!condition() && world.Time().now < start + 60);
    return static_cast<float>(world.Time().now - start);
}

float TestCar::Tilt() const {
    // Rounding can push the component just past 1, where acos would give NaN. Upright is 0
    // degrees, on its side 90, on its roof 180.
    return glm::degrees(std::acos(std::clamp((object.Rotation() * engine::kUp).y, -1.0f, 1.0f)));
}

float TestCar::RearSlip() const {
    const auto slip = [&](std::size_t i) {
        // A wheel without a ground hit counts with the slip of a default hit.
        return std::abs(controller.wheels[i]->GetGroundHit().value_or(Korvex::WheelHit{}).sidewaysSlip);
    };
    return std::max(slip(2), slip(3));
}

}  // namespace test
