/*
 * Checks which input an immediate-mode layer keeps for itself and which it lets through to the
 * game. The fixture shows a box with a button and a text field, Send posts events for one frame
 * and counts those that the game received, and the tests compare that count with what the layer
 * itself noted.
 */
#include "engine/ui/immediate/immediate_layer.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace engine {
namespace {

using Phase = PointerEvent::Phase;

/// A button and a field, in a window twice the size of the canvas.
class ImmediateLayerTest : public testing::Test {
protected:
    ImmediateLayerTest() {
        game.App().Service<ImmediateLayer>().Show(owner, [this](Gui& gui) {
            gui.Box({0, 0, 200, 200});
            presses += gui.Button({0, 0, 100, 40}, "Send");
            // A finished line is moved into "sent" and the field is left empty for the next one.
            if (gui.TextField({0, 100, 200, 40}, line)) sent.push_back(std::exchange(line, {}));
        });
        game.Step();
    }

    /// Posts the events in one frame, and returns how many reached the game.
    std::size_t Send(const std::vector<InputEvent>& events) {
        for (const InputEvent& event : events) input.Post(event);
        game.Step();
        // Counted before the further stepping, so that it tells of the frame in which the events
        // arrived.
        const std::size_t seen = input.Events().size();
        game.Step(20);
        return seen;
    }

    std::size_t Tap(Vec2 pixel, PointerId finger = 0) {
        return Send({PointerEvent{Phase::Down, finger, pixel}, PointerEvent{Phase::Up, finger, pixel}});
    }

    // Pixels are twice the canvas units and count from the bottom, while the layer counts from the
    // top. Here 190 / 2 = 95 and 720 - 1370 / 2 = 35, just inside the 100 by 40 button.
    const Vec2 onButton{190, 1370};
    const Vec2 onField{300, 1200};
    // 410 / 2 = 205, just past the box, which ends at 200.
    const Vec2 outside{410, 1370};

    test::TestGame game{"- {name: owner, MeshRenderer: {}}", [](app::ApplicationSetup& setup) {
                            setup.size = {2560, 1440};
                        }};
    Component& owner = game.Get<Component>("owner");
    Input& input = game.App().Service<Input>();
    int presses = 0;
    std::string line;
    std::vector<std::string> sent;
};

TEST_F(ImmediateLayerTest, KeepsThePointersThatGoDownOnItAndNoOthers) {
    EXPECT_EQ(Tap(onButton), 0u);
    // On the box but beside the button: kept from the game, yet no press.
    EXPECT_EQ(Tap({390, 1370}), 0u);
    EXPECT_EQ(Tap(outside), 2u);
    // Where a pointer goes down decides who gets it, so releasing over the button neither presses
    // it nor hides the event.
    EXPECT_EQ(Send({PointerEvent{Phase::Down, 0, outside}, PointerEvent{Phase::Up, 0, onButton}}), 2u);
    // A cancelled pointer is kept as well but does not press.
    EXPECT_EQ(Send({PointerEvent{Phase::Down, 0, onButton}, PointerEvent{Phase::Cancel, 0, onButton}}), 0u);
    EXPECT_EQ(presses, 1);

    Send({PointerEvent{Phase::Down, 0, onButton}});
    // A second finger outside belongs to the game even while the first holds the button.
    EXPECT_EQ(Tap(outside, 1), 2u);
    Send({PointerEvent{Phase::Up, 0, onButton}});
    EXPECT_EQ(presses, 2);
}

TEST_F(ImmediateLayerTest, KeepsTheKeysWhileAFieldIsEditedAndLosesNoneOfThem) {
    Send({KeyEvent{.key = Key::W}});
    Tap(onField);
    // All of this arrives in one frame and must be handled in order: two backspaces leave "aé",
    // the cut empties the line, two pastes make "aéaé" and Enter sends it.
    Send({KeyEvent{.key = Key::W, .down = false}, KeyEvent{.key = Key::A}, TextEvent{"aé!!"},
          KeyEvent{.key = Key::Backspace}, KeyEvent{.key = Key::Backspace}, EditCommand::SelectAll,
          EditCommand::Cut, EditCommand::Paste, EditCommand::Paste, KeyEvent{.key = Key::Enter}});
    EXPECT_EQ(sent, std::vector<std::string>{"aéaé"});
    // W went down before the editing began, so its release must still register. A went down during
    // it and must not count as held.
    EXPECT_FALSE(input.IsHeld(Key::W) || input.IsHeld(Key::A));
    EXPECT_EQ(Send({KeyEvent{.key = Key::A}}), 1u);

    Tap(onField);
    EXPECT_EQ(Tap(outside), 2u);
    EXPECT_EQ(Send({TextEvent{"x"}}), 1u);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ImmediateLayerTest, LetsGoWhenItsOwnerStopsAndSurvivesAFaultyPass) {
    Tap(onField);
    owner.SetEnabled(false);
    game.Step();
    // One text event and the two halves of a tap all reach the game while the owner is disabled.
    EXPECT_EQ(Send({TextEvent{"x"}}) + Tap(onButton), 3u);

    owner.SetEnabled(true);
    // This adds a second pass for the same owner. It throws, and the button of the first must
    // still work.
    game.App().Service<ImmediateLayer>().Show(owner, [](Gui&) { throw std::runtime_error("oops"); });
    game.Step();
    Tap(onButton);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(game.TakeFault(), "oops");
}

}  // namespace
}  // namespace engine
