/*
 * Checks the autopilot at three levels: its bare decisions, a car in a small physics world, and
 * the whole game driven by keys. The helpers build a closed course and measure progress along it,
 * so that the driving tests can judge by metres gained. Wall contacts, sliding time and drift
 * angle then show how the car was driven.
 */
#include "playtest/autopilot.h"

#include <gtest/gtest.h>

#include "playtest/player.h"
#include "support/test_car.h"
#include "support/test_game.h"

namespace {

using engine::Vec3;
using test::TestCar;

constexpr float kWidth = 17;

/// About 1250 m of bends with radii from 27 to 72 m, over two hills. Its second half repeats the first.
game::CourseLine FlowingCourse() {
    struct Bend {
        float straight;
        float radius;
        float degrees;
    };
    // The turns of one half add up to 180 degrees, so running the list twice turns 360 and ends
    // where it began.
    constexpr std::array<Bend, 6> kBends{
        {{72, 50, 100}, {15, 40, -85}, {10, 27, 140}, {47, 72, -55}, {20, 45, 130}, {24, 60, -50}}};

    std::vector<Vec3> points{Vec3(0)};
    float heading = 0;
    const auto add = [&](float length, float degrees) {
        // Points lie about 2 m apart. The first bend is 87.3 m long, which gives 44 steps of 1.98
        // m and 2.27 degrees.
        const float count = std::round(length / 2);
        for (int i = 0; i < static_cast<int>(count); ++i) {
            // Half a step's turn is added so that the chord points along the middle of its piece
            // of arc; otherwise the bend would drift off and the loop would not close.
            const Vec3 direction =
                engine::AngleAxis(heading + degrees / count / 2, engine::kUp) * engine::kForward;
            points.push_back(points.back() + direction * (length / count));
            heading += degrees / count;
        }
    };
    for (int half = 0; half < 2; ++half) {
        for (const Bend& bend : kBends) {
            add(bend.straight, 0);
            add(bend.radius * glm::radians(std::abs(bend.degrees)), bend.degrees);
        }
    }
    // The last point falls on the first, and a closed line needs it once.
    points.pop_back();
    // Two whole cosine waves between 6 and -6 m, so the height also meets at the seam.
    for (float i = 0; Vec3 & point : points)
        point.y = 6 * std::cos(4 * engine::kPi * i++ / static_cast<float>(points.size()));
    return game::CourseLine(points);
}

/// Metres gained along the line.
float Drive(TestCar& car, const game::CourseLine& line, float seconds,
            const std::function<void()>& watch = {}) {
    playtest::Autopilot autopilot(line, kWidth);
    float place = line.Locate(car.Position());
    float gained = 0;
    car.Drive(autopilot, seconds, [&] {
        const float next = line.Locate(car.Position(), place);
        // The remainder takes the shorter way round, so passing the start does not count as a lap
        // lost. On a 1250 m line, going from 1248 to 2 gives remainder(-1246, 1250) = 4.
        gained += std::remainder(next - std::exchange(place, next), line.Length());
        if (watch) watch();
    });
    return gained;
}

TEST(Autopilot, DriftsALapWithoutTouchingAWall) {
    const game::CourseLine line = FlowingCourse();
    ASSERT_NEAR(line.Length(), 1250, 30);
    for (const game::CarData& data :
         {test::StockCars()[0], test::StockCars()[3], test::FullyUpgraded(test::StockCars()[19])}) {
        SCOPED_TRACE(data.name);
        TestCar car(data);
        car.AddRoad(line, kWidth);
        int touches = 0;
        car.body.onCollisionEnter.Connect(car.object, [&](const engine::Collision&) { ++touches; });
        float sliding = 0;
        // Adds one step's time whenever the rear slip is above 0.2; more than 55 of the 75 seconds
        // must be spent like that.
        const float gained =
            Drive(car, line, 75, [&] { sliding += car.RearSlip() > 0.2f ? engine::kPhysicsStep : 0; });
        EXPECT_GT(gained, line.Length());
        EXPECT_GT(sliding, 55);
        EXPECT_EQ(touches, 0);
    }
}

TEST(Autopilot, GetsGoingFromAgainstAWallOrFacingBackwards) {
    const game::CourseLine line = test::Circle(70);
    // The walls stand at 8.5 m either side. At x = -6.2 and -90 degrees the nose, 2.15 m ahead, is
    // 0.15 m from the left one.
    for (const auto& [x, heading] : {std::pair{-6.2f, -90.0f}, {6.2f, 100}, {0, 180}, {-6.2f, -150}}) {
        TestCar car(test::StockCars().front());
        car.AddRoad(line, kWidth);
        car.body.Teleport({x, 0, 0}, engine::AngleAxis(heading, engine::kUp));
        EXPECT_GT(Drive(car, line, 20), 100) << heading;
    }
}

TEST(Autopilot, ReactsNoSoonerThanAPerson) {
    playtest::Autopilot autopilot(test::Circle(500), kWidth);
    const playtest::CarState onLine{.velocity = {0, 0, 5}};
    // A second on the line lets the autopilot settle before the sudden change.
    for (int i = 0; i < 100; ++i) autopilot.Drive(onLine, 0.01f);

    int hundredths = 0;
    // The car now appears 6 m to the right of the line. Full left must come after at least 0.15 s
    // and at most 0.25 s.
    while (autopilot.Drive({.position = {6, 0, 0}, .velocity = {0, 0, 5}}, 0.01f).steer != -1)
        ASSERT_LT(++hundredths, 26);
    EXPECT_GE(hundredths, 15);
}

TEST(Autopilot, DrivesTheRealGameWithItsKeysAndLetsGoOfThem) {
    test::TestGame game(R"(
- {name: floor, position: [0, -1, 0], BoxCollider: {size: [500, 2, 500]}}
- name: course
  Course: {points: [[0, 0, 0], [12, 0, 28], [40, 0, 40], [68, 0, 28], [80, 0, 0], [68, 0, -28], [40, 0, -40], [12, 0, -28]]}
- prefab: race/driving_controls
- name: car
  tag: Player
  RigidBody: {mass: 1300}
  VehicleController: {}
  VehicleStandardInput: {throttleAndBrakeInput: SeparateAxes, IsControlable: true}
  children:
    - repeat: [{at: [-0.8, 0.3, 1.3]}, {at: [0.8, 0.3, 1.3]}, {at: [-0.8, 0.3, -1.3]}, {at: [0.8, 0.3, -1.3]}]
      name: wheel
      position: $at
      WheelCollider: {}
)");
    playtest::Player player(game.App());
    player.Drive(12);
    const auto& car = game.Get<Korvex::VehicleController>("car");
    // The course is a ring of radius 40 around (40, 0, 0), so this keeps the car within 4 m of it.
    EXPECT_NEAR(glm::distance(car.Object().Position(), {40, 0, 0}), 40, 4);
    EXPECT_GT(car.driftAngle(), 20);

    // Once driving has ended, the keys must be up and the inputs back at zero.
    player.Wait(1);
    EXPECT_EQ(car.throttleInput, 0);
    EXPECT_EQ(car.steerInput, 0);

    // Without an active course there is nothing to follow, and the player must say so by throwing.
    game.Object("course").SetActive(false);
    EXPECT_THROW(player.Drive(1), playtest::Failure);
}

}  // namespace
