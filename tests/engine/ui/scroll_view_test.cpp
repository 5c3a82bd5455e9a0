/*
 * Checks how a scroll view shares pointers with the controls inside it, and how its offset moves
 * under swipes, flicks, the wheel and the Tab key. `List` builds a column taller than its view and
 * counts clicks and slider changes together, so a gesture meant to scroll must leave that count
 * alone. The last test drives `Scroller` by itself, without a screen.
 */
#include "engine/ui/controls/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "support/ui_game.h"

namespace engine {
namespace {

// The rows are 2400 high (four of 100 and one of 2000) in a view of 400, which leaves 2000 to
// scroll. Change a row's size and this must follow.
constexpr float kRange = 2000;

struct List : test::UiGame {
    List()
        : UiGame(R"(
      {name: list, Widget: {anchor: centre, size: 400}, ScrollView: {content: rows}, children: [
        {name: rows, Widget: {fit: height}, Column: {align: stretch}, children: [
          {name: slider, Widget: {size: 100}, Slider: {}},
          {name: field, Widget: {size: 100}, InputField: {}},
          {name: locked, Widget: {size: 100}, Button: {interactable: false}},
          {name: button, Widget: {size: 2000}, Button: {}},
          {name: last, Widget: {size: 100}, InputField: {}}]}]})") {
        On(Get<Button>("button").onClick, [this] { ++triggers; });
        On(Get<Slider>("slider").onValueChanged, [this](float) { ++triggers; });
    }

    float Offset() { return Get<ScrollView>("list").Offset(); }

    // On a 1280 by 720 screen the list covers y from 160 to 560, and the first three rows end at
    // 260, so this point is on the tall button. It stays on it through the scrolling in the tests
    // that use it.
    Vec2 onButton{640, 200};
    int triggers = 0;
};

TEST(ScrollView, ASwipeFromAnyControlScrollsAndTriggersNothing) {
    // The heights of the slider, the field, the disabled button and the tall button, from the top
    // down.
    for (const float y : {510.0f, 410.0f, 310.0f, 210.0f}) {
        List game;
        game.Swipe({640, y}, {5, 100});
        EXPECT_GT(game.Offset(), 50) << y;
        EXPECT_EQ(game.triggers, 0) << y;
        EXPECT_EQ(game.Ui().FocusedField(), nullptr) << y;
    }
}

TEST(ScrollView, ASwipeThatSetsOffSidewaysStillScrolls) {
    List game;
    game.Down(game.onButton);
    // The first move goes 15 sideways with no rise; the later ones climb to 50, which must still
    // turn the gesture into a scroll.
    for (const float rise : {0.0f, 20.0f, 50.0f}) game.Move(game.onButton + Vec2(15, rise));
    game.Up(game.onButton + Vec2(15, 50));
    EXPECT_GT(game.Offset(), 20);
    EXPECT_EQ(game.triggers, 0);
}

TEST(ScrollView, TapsAndSidewaysDragsReachItsControls) {
    List game;
    // A drift of 6 is small enough to remain a tap, so the button clicks and the list stays put.
    game.Swipe(game.onButton, {0, 6});
    EXPECT_EQ(game.triggers, 1);
    game.Tap("slider");
    EXPECT_NEAR(game.Get<Slider>("slider").Value(), 0.5, 1e-3);
    // The slider is stretched to the list's width of 400, so 100 to the right adds a quarter: 0.5
    // becomes 0.75. The rise of 40 does not scroll, as the drag is mainly sideways.
    game.Swipe(game.Centre("slider"), {100, 40});
    EXPECT_NEAR(game.Get<Slider>("slider").Value(), 0.75, 1e-3);
    game.Tap("field");
    EXPECT_TRUE(game.Get<InputField>("field").IsFocused());
    EXPECT_EQ(game.Offset(), 0);
}

TEST(ScrollView, AFlickCoastsAndATapOnlyStopsIt) {
    List game;
    game.Swipe(game.onButton, {0, 200});
    const float released = game.Offset();
    game.Run(0.2f);
    const float caught = game.Offset();
    EXPECT_GT(caught, released + 100);

    // The list is still coasting, so this tap is spent on stopping it. Only the next one, on a
    // list at rest, reaches the button.
    game.Tap(game.onButton);
    game.Run(1);
    EXPECT_EQ(game.Offset(), caught);
    EXPECT_EQ(game.triggers, 0);
    game.Tap(game.onButton);
    EXPECT_EQ(game.triggers, 1);
}

TEST(ScrollView, TheWheelStopsAtTheEndsAndFollowsShrinkingContent) {
    List game;
    // Two notches down move 192, or 96 a notch. Fifty notches would move 4800 either way, so the
    // offset stops at 0 and then at the full range.
    for (const auto& [notches, offset] : {std::pair{-2.0f, 192.0f}, {50.0f, 0.0f}, {-50.0f, kRange}}) {
        game.Send(WheelEvent{game.onButton, {0, notches}});
        game.Run(1);
        EXPECT_EQ(game.Offset(), offset);
    }
    // Without the tall row the content is 400 high, just as high as the view, so nothing is left
    // to scroll.
    game.Object("button").SetActive(false);
    game.Step();
    EXPECT_EQ(game.Offset(), 0);
}

TEST(ScrollView, TabRevealsAFieldOutOfView) {
    List game;
    game.Tap("field");
    game.Send(KeyEvent{Key::Tab});
    // Tab passes over the two buttons to the next input field. That is the last row, fully in view
    // only at the very end.
    EXPECT_TRUE(game.Get<InputField>("last").IsFocused());
    EXPECT_EQ(game.Offset(), kRange);
}

TEST(Scroller, CanBeCaughtPastAnEndAndSpringsBack) {
    Scroller scroller;
    scroller.SetRange(kRange);
    scroller.Grab(0);
    scroller.DragTo(-300);
    scroller.Release();
    const float stretched = scroller.Offset();
    EXPECT_LT(stretched, -20);

    // Grabbing at another point while stretched must not make the content jump: with no movement
    // since the grab, the offset stays as it was.
    scroller.Grab(40);
    scroller.DragTo(40);
    EXPECT_NEAR(scroller.Offset(), stretched, 0.01);
    scroller.Release();
    for (int frame = 0; frame < 30; ++frame) scroller.Advance(1.0f / 30);
    EXPECT_EQ(scroller.Offset(), 0);
}

}  // namespace
}  // namespace engine
