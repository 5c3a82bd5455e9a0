/*
 * Runs a drawer whose animator has an entrance, played on enabling, and two opposite slides chosen
 * by the "open" parameter, then checks the widget's values as time passes.
 */
#include "engine/ui/animator.h"

#include <gtest/gtest.h>

#include "support/ui_game.h"

namespace engine {
namespace {

struct Drawer : test::UiGame {
    Drawer()
        : UiGame(R"(
      {name: drawer, Animator: {
        onEnable: [{property: opacity, from: 0, to: 1, delay: 0.2, seconds: 0.2},
                   {property: scale, from: 1, to: 2, pingPong: true}],
        parameter: open,
        whenTrue: [{property: x, to: 100, seconds: 1}],
        whenFalse: [{property: x, to: 0, seconds: 1}]}})") {}

    Animator& animator = Get<Animator>("drawer");
    Widget& widget = Get<Widget>("drawer");
};

TEST(Animator, ReplaysItsEntranceEachTimeItAppears) {
    Drawer game;
    for (int showing = 0; showing < 2; ++showing) {
        game.Run(0.1f);
        // The entrance is still in its 0.2 s delay, but the "from" value already applies, also on
        // the second showing, when opacity had reached 1.
        EXPECT_EQ(game.widget.opacity, 0);
        EXPECT_TRUE(game.animator.IsMoving());
        game.Run(1);
        EXPECT_EQ(game.widget.opacity, 1);
        // The endless ping-pong of the scale does not count as moving.
        EXPECT_FALSE(game.animator.IsMoving());
        game.Object("drawer").SetActive(false);
        game.Object("drawer").SetActive(true);
    }
}

TEST(Animator, TurnsBackFromWhereItIsAndLetsTheEntranceFinish) {
    Drawer game;
    game.animator.SetBool("open", true);
    game.Run(0.3f);
    const float turn = game.widget.offset.x;
    EXPECT_GT(turn, 20);

    game.animator.SetBool("open", false);
    game.Step();
    // The slides give no "from", so the return starts at the present offset instead of jumping to
    // 100.
    EXPECT_NEAR(game.widget.offset.x, turn, 5);
    game.Run(1.1f);
    EXPECT_EQ(game.widget.offset.x, 0);
    // Changing the parameter twice did not cut the entrance short.
    EXPECT_EQ(game.widget.opacity, 1);
    EXPECT_FALSE(game.animator.IsMoving());
    EXPECT_THROW(game.animator.SetBool("shut", true), std::invalid_argument);
}

}  // namespace
}  // namespace engine
