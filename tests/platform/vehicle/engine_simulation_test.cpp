/*
 * Steps an engine simulation at 60 frames a second and checks the gear and revs that follow from
 * wheel speed, and the extra revs from heating the tyres. Bench holds the settings and the engine,
 * whose state carries over from one Run to the next, so the later figures in a test depend on the
 * earlier runs.
 */
#include "platform/vehicle/engine_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Korvex {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kRadius = 0.318f;

struct Bench {
    void Run(float seconds, float wheelSpeed, bool isHeating = false, float gas = 0) {
        // Rounded because the float quotient may fall just short of a whole number, and cutting it
        // off would lose a frame.
        for (long i = std::lround(seconds / kFrame); i > 0; --i) {
            engine.Step(settings, wheelSpeed, isHeating, gas, kFrame);
        }
    }

    EngineSettings settings{
        .idleRpm = 1000, .maxRpm = 7000, .gearUpRpm = 6000, .gearDownRpm = 4000, .wheelsToEngineRatio = 10};
    EngineSimulation engine;
};

TEST(EngineSimulation, TheWheelsChooseGearAndRevs) {
    const struct {
        float wheelRpm;
        int gear;
        float rpm;
    } cases[] = {{0, 0, 1000},     {-0.5f, 0, 1005}, {2, 1, 1020},   {-200, -1, 3000},
                 {-900, -1, 7000}, {499, 1, 5990},   {501, 2, 4010}, {750, 3, 4500},
                 {1101, 5, 4010},  {1350, 5, 6500},  {2000, 5, 7000}};
    for (const auto& [wheelRpm, gear, rpm] : cases) {
        Bench bench;
        // Turns rpm into radians per second; seven seconds let the revs settle.
        bench.Run(7, wheelRpm * std::numbers::pi_v<float> / 30);
        EXPECT_EQ(bench.engine.Gear(), gear) << wheelRpm;
        EXPECT_NEAR(bench.engine.Rpm(), rpm, 1) << wheelRpm;
    }
}

TEST(EngineSimulation, AnyCarClimbsThroughAllItsGearsAndKeepsOneOverAHandbrakeTap) {
    for (const float topSpeed : {45.0f, 97.0f}) {
        Bench bench;
        bench.settings.GearFor(topSpeed, kRadius);
        int gear = 1;
        for (int frame = 1; frame <= 600; ++frame) {
            // One frame at a time, with the road speed rising evenly to the top speed over ten
            // seconds.
            bench.Run(kFrame, topSpeed * static_cast<float>(frame) / 600 / kRadius);
            ASSERT_GE(bench.engine.Gear(), gear);
            gear = bench.engine.Gear();
        }
        bench.Run(1, topSpeed / kRadius);
        EXPECT_EQ(gear, bench.settings.gears);
        // At top speed the last gear should just reach gearUpRpm, which is what GearFor has to
        // arrange.
        EXPECT_NEAR(bench.engine.Rpm(), bench.settings.gearUpRpm, 5);

        bench.Run(8, 10 / kRadius);
        // Locked wheels for half a second must not drop the car out of its forward gears.
        bench.Run(0.5f, 0);
        EXPECT_GE(bench.engine.Gear(), 1);
    }
}

TEST(EngineSimulation, HeatingFollowsTheGasBetweenIdleAndTheLimitAndDiesAwayAfterwards) {
    Bench bench;
    bench.Run(1, 0, true, 0);
    EXPECT_EQ(bench.engine.HeatRpm(), 0);
    bench.Run(0.5f, 0, true, 0.1f);
    EXPECT_NEAR(bench.engine.HeatRpm(), 5000, 1);
    bench.Run(0.1f, 0, true, 0);
    // Falls faster than it rose: 1300 in 0.1 seconds, against 5000 in half a second.
    EXPECT_NEAR(bench.engine.HeatRpm(), 3700, 1);
    bench.Run(2, 0, true, 1);
    // Full gas makes the value swing around the limit, so a band from 7000 to 7200 is accepted.
    EXPECT_NEAR(bench.engine.HeatRpm(), 7100, 100);
    bench.Run(2, 0, true, 0);
    EXPECT_NEAR(bench.engine.HeatRpm(), 890, 110);
    bench.Run(1, 0, false, 1);
    EXPECT_NEAR(bench.engine.HeatRpm(), -125, 125);
}

}  // namespace
}  // namespace Korvex
