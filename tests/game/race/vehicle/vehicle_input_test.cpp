/*
 * Sends keys, tilt and button taps to a car with wheels and physics, then checks the values that
 * reach its controller and how the car moves. DrivingGame builds the scene around a chosen input
 * component, and StandardGame picks the standard one. A key stays down after Hold until Release,
 * and some tests build on that by adding keys or switching flags while earlier keys are still
 * held.
 */
#include "game/race/vehicle/vehicle_input.h"

#include <gtest/gtest.h>

#include "game/race/vehicle/vehicle_standard_input.h"
#include "platform/storage/preferences.h"
#include "support/ui_game.h"

namespace Korvex {
namespace {

using engine::Key;

/// A plain car on a floor, with the given input component and on-screen controls.
struct DrivingGame : test::UiGame {
    // The doubled braces are fmt's escape for single ones. The controls fill the first gap and the
    // input the second, the reverse of the parameter order.
    DrivingGame(std::string_view input, std::string_view controls)
        : UiGame(fmt::format(R"(
            {{prefab: race/{}}},
            {{name: floor, position: [0, -1, 0], BoxCollider: {{size: [500, 2, 500]}}}},
            {{name: car, RigidBody: {{mass: 1300}}, BoxCollider: {{center: [0, 0.8, 0], size: [1.8, 1, 4.2]}},
              VehicleController: {{}}, {}, children: [{{
                repeat: [{{x: -0.8, z: 1.3}}, {{x: 0.8, z: 1.3}}, {{x: -0.8, z: -1.3}}, {{x: 0.8, z: -1.3}}],
                position: [$x, 0.32, $z], WheelCollider: {{}}}}]}})",
                             controls, input)) {}

    void Hold(Key key, float seconds) {
        Send(engine::KeyEvent{.key = key});
        Run(seconds);
    }
    void Release(Key key) { Send(engine::KeyEvent{.key = key, .down = false}); }

    // The box reaches from 0.3 to 1.3 m, so upside down at 1.3 m its top just touches the floor.
    void PutOnRoof() { car.cachedRigidbody()->Teleport({0, 1.3f, 0}, engine::FromEuler({0, 30, 180})); }
    // 0.95 allows a lean of about 18 degrees.
    bool IsUpright() const { return (car.Object().Rotation() * engine::kUp).y > 0.95f; }

    VehicleController& car = Get<VehicleController>("car");
};

struct StandardGame : DrivingGame {
    StandardGame()
        : DrivingGame("VehicleStandardInput: {throttleAndBrakeInput: SeparateAxes}", "driving_controls") {}

    VehicleStandardInput& input = Get<VehicleStandardInput>("car");
};

TEST(Pedals, DriveBothWays) {
    // Throttle comes first, then brake. At rest the brake turns into reverse throttle, and while
    // rolling backwards the throttle turns into brake. A press of 0.05 counts as none, and with
    // both pedals full at rest the brake wins.
    const struct {
        Pedals pressed;
        float speed;
        Pedals expected;
    } cases[] = {
        {{0, 0.5f}, 0, {-0.5f, 0}},    {{0, 0.5f}, 5, {0, 0.5f}}, {{0.3f, 0}, -1, {0, 0.3f}},
        {{0.3f, 0.05f}, 0, {0.3f, 0}}, {{1, 1}, 0, {-1, 0}},      {{0.05f, 0.05f}, -3, {}},
    };
    for (const auto& [pressed, speed, expected] : cases) {
        EXPECT_EQ(WithAutomaticReverse(pressed, speed), expected) << pressed.throttle << " at " << speed;
    }
}

TEST(VehicleStandardInput, KeysDriveBrakeAndReverseTheCar) {
    StandardGame game;
    game.input.IsControlable = true;
    game.Hold(Key::Up, 2);
    EXPECT_GT(game.car.speed(), 4);
    game.Release(Key::Up);
    game.Hold(Key::Down, 0.2f);
    EXPECT_EQ(game.car.brakeInput, 1);
    game.Run(3);
    // Down is still held, so the same key that braked now reverses the car.
    EXPECT_LT(game.car.speed(), -1);

    game.input.continuousForwardAndReverse = false;
    game.Step(2);
    EXPECT_EQ(game.car.throttleInput, 0);
    // Without continuous reverse, Down alone gives no throttle; Control has to be held with it.
    game.Hold(Key::Control, 0.1f);
    EXPECT_EQ(game.car.throttleInput, -1);
}

TEST(VehicleStandardInput, TakesStoredValuesThenTiltWithKeysThenOnlyTheReplay) {
    StandardGame game;
    game.App().Service<platform::Preferences>().SetFloat("gameplay_steer_sensivity_value", 0.6f);
    game.input.IsAccelerometer = true;
    game.input.Steer = -0.25f;
    game.input.RecSteer = 0.75f;
    game.Send(engine::TiltEvent{0.5f});
    // Space stays down from here on: it is ignored without control, works once control is given
    // and is ignored again in a replay.
    game.Hold(Key::Space, 0.1f);
    EXPECT_EQ(game.car.steerInput, -0.25f);
    EXPECT_EQ(game.car.handbrakeInput, 0);

    game.input.IsControlable = true;
    game.Step(2);
    // The tilt of 0.5 times the stored 0.6.
    EXPECT_FLOAT_EQ(game.car.steerInput, 0.3f);
    EXPECT_EQ(game.car.handbrakeInput, 1);
    game.Hold(Key::Right, 0.3f);
    EXPECT_EQ(game.input.Steer, 1);

    game.input.IsReplaying = true;
    game.Step(2);
    EXPECT_EQ(game.car.steerInput, 0.75f);
    EXPECT_EQ(game.car.handbrakeInput, 0);
}

TEST(VehicleStandardInput, TheResetKeyWorksOnlyUnderControlAndIsNotKeptForLater) {
    StandardGame game;
    game.PutOnRoof();
    game.Hold(Key::Enter, 0.1f);
    game.Release(Key::Enter);
    game.input.IsControlable = true;
    // A press remembered from before would right the car in this half second.
    game.Run(0.5f);
    EXPECT_FALSE(game.IsUpright());
    game.Hold(Key::Enter, 0.1f);
    EXPECT_TRUE(game.IsUpright());
}

TEST(VehicleInput, TheStickReversesWithoutBraking) {
    DrivingGame game("VehicleInput: {controlable: true}", "joystick_controls");
    game.Hold(Key::S, 1.5f);
    EXPECT_EQ(game.car.brakeInput, 0);
    EXPECT_LT(game.car.speed(), -1);
}

TEST(VehicleInput, UnflipsAtRestOrAtTheButtonInAnyFrame) {
    DrivingGame game("VehicleInput: {controlable: true}", "joystick_controls");
    // One frame in six has no physics step.
    for (int phase = 0; phase < 6; ++phase) {
        game.PutOnRoof();
        // Sliding at 5 m/s keeps the car from resting, so righting it is left to the button.
        game.car.cachedRigidbody()->velocity = {5, 0, 0};
        game.Step(3);
        EXPECT_FALSE(game.IsUpright());
        game.Tap("unflip_button");
        game.Step(2);
        EXPECT_TRUE(game.IsUpright()) << phase;
    }

    game.PutOnRoof();
    // No tap this time: the car has to right itself once it comes to rest.
    game.Run(4);
    EXPECT_TRUE(game.IsUpright());
}

}  // namespace
}  // namespace Korvex
