/*
 * Drives the on-screen driving controls with simulated fingers, keys and wheel events, then checks
 * the values a game would read. ControlsGame loads a widget prefab into a test game, its helpers
 * send input, and Axis reads back what the controls have fed into the shared TouchAxes service.
 * The controls react as frames pass, so an expectation depends on how far the game was stepped
 * before it. Separate games keep a held finger or key from leaking into the next case.
 */
#include <gtest/gtest.h>

#include "platform/controls/axis_button.h"
#include "platform/controls/steering_wheel.h"
#include "platform/controls/touch_pad.h"
#include "support/ui_game.h"

namespace platform {
namespace {

using engine::Key;
using engine::Vec2;

constexpr std::array kSteeringStyles{"Control0_SteerButtons", "Control1_SteeringWheel", "Control2_Tilt"};

class ControlsGame : public test::UiGame {
public:
    explicit ControlsGame(std::string_view widgets = "{prefab: race/driving_controls}") : UiGame(widgets) {}

    float Axis(std::string_view name) { return App().Service<TouchAxes>().GetAxis(name); }
    void Press(Key key, bool down = true) { Send(engine::KeyEvent{.key = key, .down = down}); }
    // Shows the one style whose name matches and hides the others. An empty style matches none, so
    // it hides all three.
    void ShowSteering(std::string_view style) {
        for (const char* each : kSteeringStyles) Object(each).SetActive(each == style);
        Step();
    }
};

TEST(DrivingControls, AreLaidOutAsTheSettingsExpect) {
    ControlsGame game;
    // The map sorts by name, so the digit in each name puts the steering buttons first and the
    // steering wheel second.
    std::map<std::string, engine::SceneObject*> byName;
    game.World().ForEach([&](engine::SceneObject& object) {
        if (object.tag == "ControlUI") byName[object.Name()] = &object;
    });
    ASSERT_EQ(byName.size(), 5U);

    const auto sides = byName.begin()->second->Children();
    EXPECT_EQ(sides[0].Children()[0].Get<AxisButton>()->rate, -6);
    EXPECT_EQ(sides[1].Children()[0].Get<AxisButton>()->rate, 6);
    EXPECT_TRUE(std::next(byName.begin())->second->Children()[0].Get<SteeringWheel>());
}

TEST(DrivingControls, ThreeFingersWorkAtOnceAndAThumbSlidesBetweenTheSteeringButtons) {
    ControlsGame game;
    game.Down(game.Centre("gas_button"), 1);
    game.Down(game.Centre("handbrake_button"), 2);
    game.Down(game.Centre("steer_left_button"));
    game.Step(4);
    // The axis ramps: a few frames after the touch it is only half way to full left.
    EXPECT_NEAR(game.Axis("Horizontal"), -0.5f, 1e-4f);
    game.Run(0.2f);
    for (const char* name : {"Throttle", "Vertical", "Jump"}) EXPECT_EQ(game.Axis(name), 1) << name;

    game.Move(game.Centre("steer_right_button"));
    game.Run(0.2f);
    EXPECT_EQ(game.Axis("Horizontal"), 1);
    EXPECT_EQ(game.Get<engine::Widget>("steer_left_button/light").opacity, 0);

    // A finger that strays off the button while still down goes on steering. Lifting it lets the
    // axis slide back, here to 0.8, instead of dropping to 0.
    const Vec2 astray = game.Centre("steer_right_button") + Vec2(0, 200);
    game.Move(astray);
    EXPECT_EQ(game.Axis("Horizontal"), 1);
    game.Up(astray);
    EXPECT_NEAR(game.Axis("Horizontal"), 0.8f, 1e-4f);
    EXPECT_EQ(game.Axis("Throttle"), 1);
}

TEST(DrivingControls, KeysVisiblySteerInEveryStyleAndNothingSticksWhenHidden) {
    for (const char* style : kSteeringStyles) {
        SCOPED_TRACE(style);
        ControlsGame game;
        game.ShowSteering(style);
        game.Press(Key::A);
        game.Run(0.3f);
        EXPECT_EQ(game.Axis("Horizontal"), -1);
        EXPECT_TRUE(game.Object(style).Search([](engine::SceneObject& object) {
            return object.Name() == "light" && object.Get<engine::Widget>()->opacity == 1;
        }));

        // Hiding the controls with A still down must clear the axis. The key is then released out
        // of their sight, so a remembered press would show up as steering once they return.
        game.ShowSteering("");
        EXPECT_EQ(game.Axis("Horizontal"), 0);
        game.Press(Key::A, false);
        game.ShowSteering(style);
        EXPECT_EQ(game.Axis("Horizontal"), 0);
    }
}

TEST(DrivingControls, KeysBelongToAFocusedTextField) {
    ControlsGame game("{prefab: race/driving_controls}, {prefab: ui/input_field, with: {name: chat}}");
    game.Tap("chat");
    game.Press(Key::W);
    EXPECT_EQ(game.Axis("Throttle"), 0);
    // W is still down from before. Once Escape has taken the focus from the field, the same press
    // drives the throttle.
    game.Press(Key::Escape);
    EXPECT_GT(game.Axis("Throttle"), 0);
}

TEST(SteeringWheel, FollowsAFingerToItsLockAndCentresItself) {
    ControlsGame game;
    game.ShowSteering("Control1_SteeringWheel");
    // Angles run clockwise from the top of the wheel, so 0 is straight above the centre and 90 is
    // to its right.
    const auto rim = [centre = game.Centre("steering_wheel")](int degrees) {
        const float angle = glm::radians(static_cast<float>(degrees));
        return centre + 100.0f * Vec2(std::sin(angle), std::cos(angle));
    };

    game.Down(rim(0));
    // Small steps keep the direction plain: one jump to 240 degrees could as well be 120 the other
    // way.
    for (int degrees = 30; degrees <= 240; degrees += 30) game.Move(rim(degrees));
    EXPECT_GT(game.Axis("Horizontal"), 0.9f);
    EXPECT_LT(game.Axis("Horizontal"), 1);
    // What was turned beyond the lock need not be unwound.
    for (int degrees = 270; degrees <= 360; degrees += 30) game.Move(rim(degrees));
    EXPECT_EQ(game.Axis("Horizontal"), 1);
    game.Move(rim(270));
    // The axis had already passed 0.9 at 240 degrees. A wheel that counted the excess would read
    // more than that at 270, so a lower value shows that turning back works at once.
    EXPECT_LT(game.Axis("Horizontal"), 0.9f);

    game.Up(rim(270));
    game.Run(0.3f);
    EXPECT_EQ(game.Axis("Horizontal"), 0);
}

TEST(JoystickControls, FeedTwoAxesAndCountATapShorterThanAFrameOnce) {
    ControlsGame game("{prefab: race/joystick_controls}");
    game.Down(game.Centre("joystick"));
    game.Move(game.Centre("joystick") + Vec2(-30, 400));
    // Each axis is limited by itself. Scaling the whole offset to length 1 would leave about -0.07
    // across, since 30 / 401 is 0.07.
    EXPECT_NEAR(game.Axis("Horizontal"), -0.5f, 0.02f);
    EXPECT_EQ(game.Axis("Vertical"), 1);

    const Vec2 button = game.Centre("unflip_button");
    // The press is posted without a step of its own, so that press and release fall in one frame.
    game.App().Service<engine::Input>().Post(engine::PointerEvent{ControlsGame::Phase::Down, 1, button});
    game.Up(button, 1);
    EXPECT_TRUE(game.App().Service<TouchAxes>().GetButtonDown("Fire3"));
    game.Step();
    EXPECT_FALSE(game.App().Service<TouchAxes>().GetButtonDown("Fire3"));
}

TEST(TouchPad, TakesOnlyWhatNoOtherControlWants) {
    ControlsGame game("{name: ok, prefab: ui/icon_button, with: {icon: check}}, {prefab: ui/touchpad}");
    const auto& gesture = game.Get<TouchPad>("Touchpad").CurrentGesture();
    game.Down(game.Centre("ok"));
    game.Move({900, 500});
    // The finger began on the button, so its movement stays the button's even out over the pad.
    EXPECT_EQ(gesture.drag, Vec2(0));

    game.Down({100, 100}, 1);
    game.Move({130, 90}, 1);
    EXPECT_EQ(gesture.drag, Vec2(30, -10));
    game.Send(engine::WheelEvent{{100, 100}, {0, 2}});
    // The drag covers one frame: with no new movement it falls back to zero, though the finger is
    // still down.
    EXPECT_EQ(gesture.drag, Vec2(0));
    EXPECT_EQ(gesture.zoom, 2);
}

}  // namespace
}  // namespace platform
