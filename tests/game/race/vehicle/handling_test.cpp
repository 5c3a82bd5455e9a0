/*
 * Drives simulated cars with scripted buttons or an autopilot and holds their speed, slip, tilt
 * and position to limits. Two helpers run one check over many cars: the stock list with its full
 * upgrades, or seeded extreme tunes. A run builds its own TestCar, sets a starting state, then
 * holds inputs for a time, sampling in a callback where a peak matters and not just the end state.
 * Speeds are in metres per second, and a positive steer turns towards positive x.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/data/rules/tuneup.h"
#include "support/test_car.h"

namespace {

using game::CarData;
using playtest::Buttons;
using test::TestCar;

// Turns km/h into m/s: 60 * kKmh is about 16.7.
constexpr float kKmh = 1 / 3.6f;
// Shared by the tests that need a drift to exceed it and those that need grip driving to stay
// below it, so moving it tightens one side and loosens the other.
constexpr float kScoringSlip = 0.2f;
constexpr Buttons kGas{.throttle = true};
constexpr Buttons kGasRight{.steer = 1, .throttle = true};
constexpr Buttons kGasLeft{.steer = -1, .throttle = true};

void ForEveryCar(const std::function<void(const CarData&)>& check) {
    // A failure here returns from this helper alone, before any car is checked.
    ASSERT_EQ(test::StockCars().size(), 20U);
    for (const CarData& stock : test::StockCars()) {
        for (const CarData& car : {stock, test::FullyUpgraded(stock)}) {
            SCOPED_TRACE(fmt::format("{} at level {}", car.name, car.engineLevel));
            check(car);
        }
    }
}

/// Cars at level 5, then at level 0, with every tune-up slider at one end or the other.
void ForExtremeTunes(const std::function<void(const CarData&, std::mt19937&)>& check) {
    constexpr unsigned kTunesPerLevel = 40;
    // Seeds 0 to 39 take upgraded cars and 40 to 79 stock ones. With twenty cars, the remainder
    // visits each of them twice per level; seed 45 is stock car 5.
    for (unsigned seed = 0; seed < 2 * kTunesPerLevel; ++seed) {
        const CarData& stock = test::StockCars()[seed % test::StockCars().size()];
        CarData car = seed < kTunesPerLevel ? test::FullyUpgraded(stock) : stock;
        SCOPED_TRACE(fmt::format("tune {} at level {}", seed, car.engineLevel));
        // Seeding with the tune's number makes a failure repeatable from its trace. The check goes
        // on drawing from the same generator, so an extra draw here would change its moves too.
        std::mt19937 random(seed);
        for (int i = 0; i < game::kTuneupSliderCount; ++i) {
            const auto slider = static_cast<game::TuneupSliderIndex>(i);
            const game::SliderRange range = game::TuneupRange(car, slider).value();
            game::Tune(car, slider, random() % 2 == 0 ? range.minimum : range.maximum);
        }
        check(car, random);
    }
}

TEST(Handling, EveryCarRunsStraightAtFullThrottle) {
    ForEveryCar([](const CarData& data) {
        TestCar car(data);
        car.Hold(kGas, 12);
        EXPECT_GT(car.Speed(), 100 * kKmh);
        EXPECT_NEAR(car.Position().x, 0, 0.2f);

        // Starts a second trial at 90% of top speed with a yaw of 0.5 rad/s, which must fall below
        // 0.03 within 3 seconds.
        car.body.velocity = {0, 0, 0.9f * data.maxSpeedForward};
        car.body.angularVelocity.y = 0.5f;
        car.Hold(kGas, 3);
        EXPECT_NEAR(car.body.angularVelocity.y, 0, 0.03f) << "a knock at top speed dies away";
    });
}

TEST(Handling, EveryCarEntersSwitchesAndLeavesADrift) {
    ForEveryCar([](const CarData& data) {
        TestCar car(data, 60 * kKmh);
        const auto angle = [&] { return car.controller.driftAngle(); };
        constexpr float kTap = 0.16f;
        car.Hold({.steer = 1, .handbrake = true}, kTap);
        // The handbrake tap counts towards the limit, which leaves the gas and steering under 0.69
        // s to reach 25 degrees.
        EXPECT_LT(kTap + car.HoldUntil(kGasRight, [&] { return angle() >= 25; }), 0.85f);

        car.Hold(kGasRight, 1.5f);
        EXPECT_GT(car.Position().x, 5);
        EXPECT_GT(car.RearSlip(), kScoringSlip);
        // With the driver's reaction time, within a second.
        EXPECT_LT(car.HoldUntil(kGasLeft, [&] { return angle() <= -25; }), 0.85f);

        car.Hold(kGasLeft, 1);
        // The angle is negative in this left-hand drift, so reaching +5 would mean that the car
        // had swung through straight and out the other way. The buttons are all released.
        car.Hold({}, 2, [&] { ASSERT_LT(angle(), 5) << "it swings back"; });
        EXPECT_NEAR(angle(), 0, 2);
        EXPECT_NEAR(car.body.angularVelocity.y, 0, 0.1f);
    });
}

TEST(Handling, EveryCarHoldsAScoringAngleRoundACircle) {
    ForEveryCar([](const CarData& data) {
        TestCar car(data, 60 * kKmh);
        playtest::Autopilot autopilot(test::Circle(40), 17);
        // Lets the drift settle before anything is measured.
        car.Drive(autopilot, 4);
        // The extremes start at the far ends so that real samples replace them.
        float least = 90;
        float most = 0;
        float furthest = 0;
        car.Drive(autopilot, 10, [&] {
            least = std::min(least, car.controller.driftAngle());
            most = std::max(most, car.controller.driftAngle());
            // The circle has its centre at (40, 0, 0) and passes through the origin. A car 43 m
            // from the centre is 3 m off the line, and so is one at 37 m.
            furthest = std::max(furthest, std::abs(glm::distance(car.Position(), {40, 0, 0}) - 40));
        });
        EXPECT_GT(least, 25);
        EXPECT_LT(most, 50);
        EXPECT_LT(furthest, 5);
    });
}

TEST(Handling, GripCorneringNeverCountsAsADrift) {
    ForEveryCar([](const CarData& data) {
        for (const float kmh : {40.0f, 80.0f, 150.0f}) {
            TestCar car(data, kmh * kKmh);
            float most = 0;
            // Slip at 20 km/h or less counts as 0, so the slow end of a braking run cannot fail
            // the test.
            const auto watch = [&] { most = std::max(most, car.Speed() > 20 * kKmh ? car.RearSlip() : 0); };
            car.Hold({.steer = 1}, 1, watch);
            car.Hold({.steer = -1}, 0.7f, watch);
            car.Hold(kGasRight, 0.3f, watch);
            car.Hold({.steer = 1, .brake = true}, 0.8f, watch);
            EXPECT_LT(most, kScoringSlip) << kmh;
        }
    });
}

TEST(Handling, BetterCarsHoldWiderAngles) {
    const auto heldAngle = [](const CarData& data) {
        TestCar car(data, 70 * kKmh);
        car.Hold(kGasRight, 3);
        return car.controller.driftAngle();
    };
    const float first = heldAngle(test::StockCars().front());
    EXPECT_GT(heldAngle(test::FullyUpgraded(test::StockCars().front())), first + 1);
    // The gain is measured against the first stock car as it comes: over 1 degree more when
    // upgraded, over 4 more for the last car in the list.
    EXPECT_GT(heldAngle(test::StockCars().back()), first + 4);
}

TEST(Handling, NoTuneSinksOrCreepsOnASlope) {
    ForExtremeTunes([](const CarData& data, std::mt19937& random) {
        TestCar car(data);
        const engine::Quat slope = engine::FromEuler({12, static_cast<float>(random() % 360), 0});
        // Turning the floor's position along with its rotation swings it about the origin, so it
        // keeps its distance from there along its own normal.
        car.floor.local = {slope * car.floor.local.position, slope};
        car.body.Teleport({0, 0.15f, 0},
                          slope * engine::AngleAxis(static_cast<float>(random() % 360), engine::kUp));
        // The first 5 seconds let the suspension settle; the next 5 may move the car by less than
        // 2 mm.
        car.Hold({}, 5);
        const engine::Vec3 parked = car.Position();
        car.Hold({}, 5);
        EXPECT_LT(glm::distance(car.Position(), parked), 0.002f);

        // Half the mean of the two suspension distances, less 0.1: 0.3 front and back gives 0.6 /
        // 4 - 0.1 = 0.05. It is compared with the height along the slope's normal, as world height
        // would vary with where the car came to rest.
        const float rideHeight = (data.suspensionFrontDistance + data.suspensionBackDistance) / 4 - 0.1f;
        EXPECT_NEAR(glm::dot(parked, slope * engine::kUp), rideHeight, 0.025f);
    });
}

TEST(Handling, NoTuneRollsWhateverIsPressed) {
    ForExtremeTunes([](const CarData& data, std::mt19937& random) {
        TestCar car(data, data.maxSpeedForward * (random() % 2 == 0 ? 0.3f : 0.9f));
        float tilt = 0;
        for (int move = 0; move < 25; ++move) {
            // Braces evaluate left to right, which fixes the order of the draws for a seed.
            // Steering is -1, 0 or 1, the next button is down three times in four, and the last
            // two once in seven each.
            const Buttons buttons{static_cast<int>(random() % 3) - 1, random() % 4 > 0, random() % 7 == 0,
                                  random() % 7 == 0};
            // A move lasts 0.1 to 1 second, so the 25 of them take between 2.5 and 25.
            car.Hold(buttons, 0.1f * static_cast<float>(1 + random() % 10),
                     [&] { tilt = std::max(tilt, car.Tilt()); });
        }
        EXPECT_LT(tilt, 12);
    });
}

TEST(Handling, ReversesTheWayItIsSteeredUpToItsOwnTopSpeed) {
    TestCar car(test::StockCars().front());
    // Holding the brake from rest drives the car backwards, and the controller's speed is then
    // negative.
    car.Hold({.brake = true}, 15);
    EXPECT_NEAR(car.controller.speed(), -car.controller.maxSpeedReverse, 1);
    car.Hold({.steer = 1, .brake = true}, 1);
    EXPECT_GT(car.Position().x, 1);
    car.Hold({}, 3);
    EXPECT_LT(car.RearSlip(), kScoringSlip);
}

TEST(Handling, RidesOverKerbsAndClimbsSlopes) {
    for (const float speed : {3.0f, 15.0f, 40.0f}) {
        SCOPED_TRACE(speed);
        TestCar car(test::StockCars().front(), speed);
        car.AddBox({1, 0, 15}, {1, 0.24f, 10});
        car.AddBox({0, 0, 40}, {30, 0.02f, 1000}).Object().local.rotation =
            engine::AngleAxis(-9, engine::kRight);
        // Tipping past 18 degrees, twice the ramp's slope, ends the run early, and a car stopped
        // short then misses the height below. One that reaches z = 80 has climbed 40 m of ramp: 40
        // × tan 9° ≈ 6.3 m.
        car.HoldUntil(kGas, [&] { return car.Position().z > 80 || car.Tilt() > 18; });
        EXPECT_GT(car.Position().y, 6);
        EXPECT_NEAR(car.Position().x, 0, 2);
        EXPECT_GT(car.Speed(), 0.8f * speed);
    }
}

TEST(Handling, SlidesAlongAWallThatItGlances) {
    for (const float degrees : {-25.0f, -8.0f, 8.0f, 25.0f}) {
        for (const float speed : {15.0f, 40.0f, 90.0f}) {
            SCOPED_TRACE(fmt::format("{} degrees at {} m/s", degrees, speed));
            TestCar car(test::StockCars().back());
            car.AddRoad(test::Circle(600), 10);
            const engine::Quat heading = engine::AngleAxis(degrees, engine::kUp);
            car.body.Teleport({0, 0, 0}, heading);
            car.body.velocity = heading * engine::kForward * speed;
            int impacts = 0;
            // Without this count, a run that never met the wall would pass as a clean slide.
            car.controller.onImpact.Connect(car.object, [&](const engine::Collision&) { ++impacts; });
            // A failed assertion leaves just this callback, so the hold carries on and may report
            // again on later samples.
            car.Hold(kGas, 2.5f, [&] {
                ASSERT_LT(car.Tilt(), 8);
                ASSERT_LT(car.Position().y, 0.1f);
            });
            EXPECT_GT(impacts, 0);
            // The car starts on the centre line of a 600 m circle, so this bounds its drift to
            // both sides.
            EXPECT_NEAR(glm::distance(car.Position(), {600, 0, 0}), 600, 4.5f);
            // A glance may cost about a third of the speed: from 40 m/s, more than 26 must remain.
            EXPECT_GT(car.controller.speed(), 0.65f * speed);
        }
    }
}

TEST(Handling, NoCrashGoesThroughOrOverABarrier) {
    for (const float degrees : {50.0f, 70.0f, 90.0f}) {
        for (const float sideways : {0.0f, 40.0f, 90.0f}) {
            SCOPED_TRACE(fmt::format("at {} degrees, turned by {}", degrees, sideways));
            TestCar car(test::StockCars().back());
            car.AddRoad(test::Circle(100), 17);
            // The body is turned by sideways relative to its direction of travel: 0 hits nose
            // first, 90 broadside. The velocity below keeps the same path for each.
            car.body.Teleport({0, 0, 0}, engine::AngleAxis(sideways - degrees, engine::kUp));
            car.body.velocity = engine::AngleAxis(-degrees, engine::kUp) * engine::kForward * 100.0f;
            float tilt = 0;
            car.Hold(kGas, 2, [&] { tilt = std::max(tilt, car.Tilt()); });
            EXPECT_LT(tilt, 15);
            EXPECT_NEAR(glm::distance(car.Position(), {100, 0, 0}), 100, 8);
        }
    }
}

TEST(Handling, TheSameInputsGiveTheSameRun) {
    const auto run = [] {
        TestCar car(test::StockCars().front());
        car.AddRoad(test::Circle(40), 12);
        car.Hold(kGas, 5);
        car.Hold(kGasRight, 5);
        return car.Position();
    };
    // Compared exactly, with no tolerance, so state carried over from the first run or any
    // unseeded randomness would fail it.
    EXPECT_EQ(run(), run());
}

}  // namespace
