/*
 * Drives simulated cars built from CarData and checks what the settings do to them. Three tests
 * look at single features: the wheels' stance, the show-off pose and the reset. The last takes a
 * table in which each row names one field, a new value and a drive; it runs the drive with and
 * without that value and expects the measured result to grow. A TestCar is built anew for each
 * drive, so no run carries its motion into another.
 */
#include <gtest/gtest.h>

#include <variant>

#include "support/test_car.h"

namespace {

using engine::Vec3;
using game::CarData;
using test::TestCar;

TEST(VehicleController, ShowsOffsetCamberAndRideHeightOnEachAxle) {
    CarData data = test::StockCars().front();
    data.tireFrontOffset = 0.04f;
    data.tireRearOffset = -0.02f;
    data.tireFrontCamber = 8;
    data.tireRearCamber = 20;
    data.suspensionFrontDistance = 0.1f;
    data.suspensionBackDistance = 0.3f;
    // CarData keeps the mode as a float, which the controller turns into an enum: 0.5 already
    // gives Ratio, while the untouched handbrake stays on Slip.
    data.brakeMode = 0.5f;
    TestCar car(data);
    car.Hold({}, 3);

    EXPECT_EQ(car.controller.brakeMode, Korvex::BrakeMode::Ratio);
    EXPECT_EQ(car.controller.handbrakeMode, Korvex::BrakeMode::Slip);
    // Offset, camber and the hub's rise.
    const std::array<Vec3, 4> expected{
        {{-0.04f, -8, 0.05f}, {0.04f, 8, 0.05f}, {0.02f, -20, -0.05f}, {-0.02f, 20, -0.05f}}};
    // The wheels run front left, front right, rear left, rear right. A positive offset moves both
    // wheels of an axle outwards, so 0.04 becomes -0.04 on the left and 0.04 on the right, and
    // camber is mirrored likewise. A suspension distance of 0.1 leaves the hub 5 cm up, one of 0.3
    // leaves it 5 cm down.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Korvex::WheelCollider& wheel = *car.controller.wheels[i];
        // Offset sits on the parent and camber on the wheel's own object, so the two are read from
        // different places.
        EXPECT_EQ(wheel.Object().Parent()->local.position, Vec3(expected[i].x, 0, 0));
        EXPECT_NEAR(glm::degrees(glm::roll(wheel.Object().local.rotation)), expected[i].y, 1e-3f);
        EXPECT_NEAR(wheel.rise, expected[i].z, 0.01f);
        EXPECT_NEAR(wheel.knuckle->Position().y, wheel.radius, 0.005f) << "the tyre stands on the ground";
    }
}

TEST(VehicleController, ShowingOffBrakesAndTurnsTheWheels) {
    TestCar car(test::StockCars().front(), 5);
    car.controller.IsShowOff = true;
    car.Hold({}, 1);
    EXPECT_LT(car.Speed(), 0.2f);
    EXPECT_EQ(car.controller.steerAngle(), -20);
}

TEST(VehicleController, AResetStandsAnOverturnedCarUp) {
    TestCar car(test::StockCars().front());
    car.body.Teleport({0, 2, 0}, engine::FromEuler({0, 90, 180}));
    car.Hold({}, 2);
    // Without an overturned car the rest would prove nothing, so the test ends here.
    ASSERT_GT(car.Tilt(), 170);
    car.controller.ResetVehicle();
    car.Hold({.throttle = true}, 4);
    EXPECT_LT(car.Tilt(), 3);
    // Distance along +x shows that the reset kept the heading of 90 degrees as well as righting
    // the car.
    EXPECT_GT(car.Position().x, 10);
}

using Measure = float (*)(const CarData&);

// A drive fixed at compile time by starting speed, buttons held and length in tenths of a second:
// Dive below brakes from 30 for 0.3 s. With the drive in the type, each measure needs nothing but
// the car's data and fits the plain function pointer Measure.
template <int Speed, playtest::Buttons Held, int Tenths>
struct After {
    static float Of(const CarData& data, float (*read)(const TestCar&)) {
        TestCar car(data, Speed);
        car.Hold(Held, Tenths / 10.0f);
        return read(car);
    }
    static float Pace(const CarData& data) {
        return Of(data, [](const TestCar& car) { return car.Speed(); });
    }
    static float Turn(const CarData& data) {
        return Of(data, [](const TestCar& car) { return car.Position().x; });
    }
    static float Tilt(const CarData& data) {
        return Of(data, [](const TestCar& car) { return car.Tilt(); });
    }
    static float Lock(const CarData& data) {
        return Of(data, [](const TestCar& car) { return car.controller.steerAngle(); });
    }
    static float Angle(const CarData& data) {
        return Of(data, [](const TestCar& car) { return car.controller.driftAngle(); });
    }
    template <int Wheel>
    static float Slip(const CarData& data) {
        return Of(data, [](const TestCar& car) {
            // The absolute value lets more slip count as larger whichever way the wheel slips,
            // spinning or locked.
            return std::abs(car.controller.wheels[Wheel]->hit.value().forwardSlip);
        });
    }
    static float FrontLoad(const CarData& data) {
        return Of(data, [](const TestCar& car) { return car.controller.wheels[0]->hit.value().load; });
    }
    static float Height(const CarData& data) {
        return Of(data, [](const TestCar& car) { return car.Position().y; });
    }
    /// How far the rear tyres are from sliding.
    static float RearHold(const CarData& data) {
        // The sign is turned because the table tests for an increase: less slip has to read as a
        // larger number.
        return Of(data, [](const TestCar& car) { return -car.RearSlip(); });
    }
};

TEST(VehicleController, EachParameterActsAsItsNameSays) {
    using Launch = After<0, playtest::Buttons{.throttle = true}, 10>;
    using Sprint = After<30, playtest::Buttons{.throttle = true}, 20>;
    using Coast = After<30, playtest::Buttons{}, 20>;
    using Corner = After<20, playtest::Buttons{.steer = 1}, 15>;
    using Park = After<5, playtest::Buttons{.steer = 1}, 4>;
    using Stand = After<0, playtest::Buttons{}, 20>;
    using Stop = After<30, playtest::Buttons{.brake = true}, 10>;
    using Dive = After<30, playtest::Buttons{.brake = true}, 3>;
    using Yank = After<30, playtest::Buttons{.handbrake = true}, 3>;
    using Drift = After<20, playtest::Buttons{.steer = 1, .throttle = true}, 20>;
    using Reverse = After<0, playtest::Buttons{.brake = true}, 50>;
    using Field = std::variant<float CarData::*, bool CarData::*>;
    // A row for one field, which may be a float or a bool. The value need not be above the stock
    // one: antiRoll 0 is listed because it makes the car lean more.
    struct Case {
        Field field;
        float value;  ///< Which makes the measure larger than the first car's.
        Measure measure;
        void (*mode)(CarData&) = nullptr;  ///< Set on both cars, for a field that acts only then.
    };
    // At a ratio of 1 the wheel stops, and no brake turns it backwards.
    const auto byRatio = [](CarData& car) {
        // The base ratio of 0.3 gives the rows with 0.6 something to exceed.
        car.brakeMode = car.handbrakeMode = 1;
        car.maxBrakeRatio = car.maxHandbrakeRatio = 0.3f;
    };
    const std::vector<Case> cases{
        {&CarData::mass, 800, Launch::Pace},
        {&CarData::centerOfMassPosition, 0.9f, Coast::FrontLoad},
        {&CarData::centerOfMassHeightOffset, 1, Corner::Tilt},
        {&CarData::maxSpeedForward, 60, Sprint::Pace},
        {&CarData::maxSpeedReverse, 20, Reverse::Pace},
        {&CarData::tireFriction, 1.2f, Corner::Turn},
        {&CarData::antiRoll, 0, Corner::Tilt},
        {&CarData::maxSteerAngle, 42, Park::Lock},
        {&CarData::aeroDrag, 0, Coast::Pace},
        {&CarData::aeroDownforce, 1.2f, Coast::FrontLoad},
        {&CarData::rollingResistance, 0, Coast::Pace},
        {&CarData::maxDriveForce, 7000, Sprint::Pace},
        {&CarData::maxDriveSlip, 20, Drift::Slip<2>},
        {&CarData::driveForceToMaxSlip, 4000, Drift::Slip<2>},
        {&CarData::forceCurveShape, 0.8f, Sprint::Pace},
        {&CarData::maxBrakeForce, 5000, Stop::Pace},
        {&CarData::brakeForceToMaxSlip, 4000, Stop::Slip<0>},
        {&CarData::brakeMode, 1, Stop::Slip<0>},
        {&CarData::maxBrakeSlip, 8, Stop::Slip<0>},
        {&CarData::maxBrakeRatio, 0.6f, Stop::Slip<0>, byRatio},
        {&CarData::handbrakeMode, 1, Yank::Slip<2>},
        {&CarData::maxHandbrakeSlip, 15, Yank::Slip<2>},
        {&CarData::maxHandbrakeRatio, 0.6f, Yank::Slip<2>, byRatio},
        {&CarData::driveBalance, 0.5f, Launch::Slip<0>},
        {&CarData::brakeBalance, 0.2f, Stop::Slip<2>},
        {&CarData::tireFrictionBalance, 0.7f, Corner::Turn},
        {&CarData::aeroBalance, 1, Coast::FrontLoad},
        {&CarData::handlingBias, 1, Drift::Angle},
        {&CarData::tractionControl, 0, Launch::Slip<2>},
        {&CarData::tractionControlRatio, 0, Launch::Slip<2>},
        {&CarData::brakeAssist, 0, Stop::Slip<0>},
        {&CarData::brakeAssistRatio, 0, Stop::Slip<0>},
        {&CarData::steeringLimit, 0, Corner::Lock},
        {&CarData::steeringLimitRatio, 0, Corner::Lock},
        {&CarData::steeringAssist, 0, Drift::Lock},
        {&CarData::steeringAssistRatio, 0, Drift::Lock},
        {&CarData::suspensionFrontDistance, 0.3f, Stand::Height},
        {&CarData::suspensionFrontSpring, 11000, Stop::Tilt},
        {&CarData::suspensionFrontDamper, 1000, Dive::Tilt},
        {&CarData::suspensionBackDistance, 0.3f, Stand::Height},
        {&CarData::suspensionBackSpring, 11000, Launch::Tilt},
        {&CarData::suspensionBackDamper, 1000, Yank::Tilt},
        {&CarData::tireFrontOffset, -0.1f, Corner::Tilt},
        {&CarData::tireFrontCamber, 8, Corner::Turn},
        {&CarData::tireRearOffset, -0.1f, Corner::Tilt},
        {&CarData::tireRearCamber, 8, Corner::RearHold},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        CarData stock = test::StockCars().front();
        if (cases[i].mode) cases[i].mode(stock);
        // Copied after the mode is applied, so the two cars differ in the one field under test.
        CarData changed = stock;
        std::visit(
            [&](auto field) {
                // The cast takes the field's own type: for a bool, 0 becomes false and 1 true.
                changed.*field =
                    static_cast<std::remove_reference_t<decltype(changed.*field)>>(cases[i].value);
            },
            cases[i].field);
        const float before = cases[i].measure(stock);
        // The rise must exceed 0.5% of the size of the first result: from 20 it has to pass 20.1.
        // The absolute value keeps the margin upwards for negative results, so -2 has to become
        // more than -1.99.
        EXPECT_GT(cases[i].measure(changed), before + 0.005f * std::abs(before)) << "row " << i;
    }
}

}  // namespace
