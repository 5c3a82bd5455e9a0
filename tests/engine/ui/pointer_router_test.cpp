/*
 * Drives touches and a mouse over one small screen and checks which events its controls report.
 * `Controls` builds the screen and records button clicks and slider values; a test sends pointer
 * events, changes the scene between them where needed, and compares the records at the end. Each
 * test or table case starts from a fresh screen, so no press or value carries over.
 */
#include <gtest/gtest.h>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "support/ui_game.h"

namespace engine {
namespace {

// The cover comes last and lies over the other controls, but lets pointers through until a test
// sets `blocks`. The slider spans x from 0 to 400 for whole values from 0 to 10, so x = 80 gives 2
// and x = 200 gives 5.
struct Controls : test::UiGame {
    Controls()
        : UiGame(R"(
      {name: frame, Widget: {anchor: centre, size: 200}, children: [
        {name: button, Widget: {anchor: centre, size: 100}, Button: {}}]},
      {name: slider, Widget: {anchor: bottom-left, size: [400, 40]}, Slider: {max: 10, wholeNumbers: true}},
      {name: toggle, Widget: {anchor: top-left, size: 50}, Toggle: {}},
      {name: cover, Widget: {}})") {
        On(button->onClick, [this] { ++clicks; });
        On(Get<Slider>("slider").onValueChanged, [this](float value) { values.push_back(value); });
    }

    // The "destroyed" case outlives the button, so code that may run after it tests this reference
    // before using it.
    Ref<Button> button = &Get<Button>("button");
    // Worked out once, while the button exists; tests go on pressing this point after the button
    // is hidden or gone.
    Vec2 onButton = Centre("button");
    int clicks = 0;
    std::vector<float> values;
};

TEST(PointerRouter, TwoFingersWorkTwoControlsButNeverOne) {
    Controls game;
    game.Down({80, 20}, 1);
    game.Down(game.onButton, 2);
    // Finger 1 already holds the slider and finger 2 the button, so a third pointer gets neither:
    // no value near 10 and no click is recorded.
    game.Tap(Vec2(399, 20));
    game.Tap("button");
    EXPECT_EQ(game.clicks, 0);
    EXPECT_TRUE(game.button->IsHeld());

    // This point is far above the slider, yet finger 1 still drags it: only x counts, and 200 of
    // 400 gives 5.
    game.Move({200, 300}, 1);
    game.Up(game.onButton, 2);
    game.Up({200, 300}, 1);
    EXPECT_EQ(game.clicks, 1);
    EXPECT_EQ(game.values, (std::vector<float>{2, 5}));
}

TEST(PointerRouter, AnUnreachableButtonNeverClicks) {
    const std::pair<const char*, void (*)(Controls&)> cases[] = {
        {"covered", [](Controls& game) { game.Get<Widget>("cover").blocks = true; }},
        {"disabled", [](Controls& game) { game.button->interactable = false; }},
        {"hidden", [](Controls& game) { game.Object("frame").SetActive(false); }},
        {"transparent", [](Controls& game) { game.Get<Widget>("frame").opacity = 0; }},
        {"destroyed", [](Controls& game) { game.Object("frame").Destroy(); }},
        {"clipped",
         [](Controls& game) {
             game.Get<Widget>("frame").clips = true;
             // A centred frame of 20 reaches 10 from its centre, so the clip leaves out the point
             // pressed below.
             game.Get<Widget>("frame").size = Vec2(20);
         }},
    };
    for (const auto& [name, makeUnreachable] : cases) {
        Controls game;
        // Off centre by 30: inside the button, which reaches 50 each way, but outside the frame
        // once it is cut to 20.
        const Vec2 at = game.onButton + Vec2(30);
        // This tap shows that the button works at that point, and is the one click expected. The
        // next press is still down when the button becomes unreachable, so neither its release nor
        // a later tap may add to the count.
        game.Tap(at);
        game.Down(at);
        makeUnreachable(game);
        game.Step();
        game.Up(at);
        game.Tap(at);
        EXPECT_EQ(game.clicks, 1) << name;
        EXPECT_FALSE(game.button && game.button->IsHeld()) << name;
    }
}

TEST(PointerRouter, AnInterruptedPressNeitherClicksNorSticks) {
    const std::pair<const char*, void (*)(Controls&)> cases[] = {
        {"cancelled",
         [](Controls& game) {
             game.Send(PointerEvent{Controls::Phase::Cancel, 0});
         }},
        {"lifted outside",
         [](Controls& game) {
             game.Up({900, 600});
         }},
        {"release lost",
         [](Controls& game) {
             // A second press of the same pointer with no release between them has to end the
             // first one.
             game.Down({900, 600});
         }},
        {"hidden for a frame",
         [](Controls& game) {
             game.Object("button").SetActive(false);
             // A frame must pass while the button is hidden, or the interruption would be undone
             // before anything ran.
             game.Step();
             game.Object("button").SetActive(true);
             game.Step();
         }},
    };
    for (const auto& [name, interrupt] : cases) {
        Controls game;
        game.Down(game.onButton);
        interrupt(game);
        EXPECT_FALSE(game.button->IsHeld()) << name;
        // The late release lands on the button, but its press is already over. The tap after it
        // shows that the button still takes a new press.
        game.Up(game.onButton);
        EXPECT_EQ(game.clicks, 0) << name;
        game.Tap("button");
        EXPECT_EQ(game.clicks, 1) << name;
    }
}

TEST(PointerRouter, AListenerMayDestroyItsControl) {
    Controls game;
    game.On(game.button->onClick, [&] { game.Object("button").Destroy(); });
    game.On(game.Get<Slider>("slider").onValueChanged, [&](float) { game.Object("slider").Destroy(); });
    // The first round destroys the button inside its own click; the second presses the place where
    // it was, with the same pointer.
    for (int i = 0; i < 2; ++i) {
        game.Down(game.onButton, kMousePointer);
        game.Up(game.onButton, kMousePointer);
    }
    // The press at x = 80 reports 2 and destroys the slider, so the rest of the swipe, towards x =
    // 280, reports nothing.
    game.Swipe({80, 20}, {200, 0});
    EXPECT_EQ(game.clicks, 1);
    EXPECT_EQ(game.values, std::vector<float>{2});
}

TEST(PointerRouter, OnlyTheMouseHovers) {
    Controls game;
    // A reference, so each check below reads the current values.
    const Emphasis& shown = game.Get<Widget>("button").emphasis;
    game.Down(game.onButton);
    EXPECT_EQ(shown.press, 1);
    game.Up(game.onButton);
    game.Run(0.2f);
    EXPECT_EQ(shown.hover + shown.press, 0);

    game.Move(game.onButton, kMousePointer);
    game.Run(0.2f);
    EXPECT_EQ(shown.hover, 1);
    // The mouse stays still here: hover has to end because something now covers the button,
    // without any pointer event.
    game.Get<Widget>("cover").blocks = true;
    game.Run(0.2f);
    EXPECT_EQ(shown.hover, 0);
}

TEST(Slider, ReportsEachChangeOnceAndKeepsToItsRange) {
    Controls game;
    auto& slider = game.Get<Slider>("slider");
    // Starts at 9 and ends far past the right edge, where the value stops at 10. `SetValue(99)` is
    // then held to 10 too, which is no change, and NaN is ignored. Narrowing the range to 2 to 6
    // moves the value to 6 and reports it.
    game.Swipe({360, 20}, {500, 0});
    slider.SetValue(99);
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    slider.SetRange(2, 6);
    game.Tap(slider.ScreenPointOf(3));
    EXPECT_EQ(game.values, (std::vector<float>{9, 10, 6, 3}));
}

TEST(Toggle, ReportsEachChangeOnce) {
    Controls game;
    std::vector<bool> changes;
    auto& toggle = game.Get<Toggle>("toggle");
    game.On(toggle.onValueChanged, [&](bool isOn) { changes.push_back(isOn); });
    game.Tap("toggle");
    toggle.SetOn(true);
    // Pressed on the toggle but lifted 200 to the right, outside its width of 50, so it does not
    // switch.
    game.Swipe(game.Centre("toggle"), {200, 0});
    toggle.SetOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
