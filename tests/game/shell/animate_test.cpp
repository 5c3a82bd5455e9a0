/*
 * Advances simulated time over small scenes and checks where animated objects end up. The
 * fixture's box starts at height 10 with alpha 0x80, and the tests expect to find both values
 * again afterwards. Motion components get a scene of their own, stepped frame by frame.
 */
#include "game/shell/animate.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace game {
namespace {

class Animation : public testing::Test {
protected:
    test::TestGame game{"- {name: Box, Widget: {position: [0, 10]}, Image: {color: '#00000080'}}"};
    SceneObject& box = game.Object("Box");
};

TEST_F(Animation, BouncesHideAndShow) {
    Animate::ScaleBounce(box, 0.3f, false);
    game.Run(0.35f);
    EXPECT_FALSE(box.IsActive());
    EXPECT_EQ(box.local.scale, Vec3(0));

    Animate::ScaleBounceDelay(box, 0.3f, true);
    game.Run(0.25f);
    // The delayed bounce has not begun after 0.25 s; by 0.65 s it has run its full 0.3 s.
    EXPECT_FALSE(box.IsActive());
    game.Run(0.4f);
    EXPECT_TRUE(box.IsActive());
    EXPECT_EQ(box.local.scale, Vec3(1));
}

TEST_F(Animation, MovesCancelOutEvenWhenTheyOverlap) {
    Animate::Move(box, 0.5f, true);
    game.Run(0.3f);
    EXPECT_LT(box.Get<engine::Widget>()->position.y, -100);
    // The second move starts 0.2 s before the first ends, so returning to 10 requires offsets that
    // add up, not fixed targets.
    Animate::Move(box, 0.5f, false);
    game.Run(0.6f);
    EXPECT_NEAR(box.Get<engine::Widget>()->position.y, 10, 1e-3f);
}

TEST_F(Animation, ColourTakesItsOwnTimeAndKeepsTheAlpha) {
    auto& image = *box.Get<engine::Image>();
    Animate::Color(box, image, engine::kBlack, engine::kWhite, 9);
    game.Run(0.25f);
    EXPECT_EQ(image.color, engine::kWhite.WithAlpha(128 / 255.0f));
}

TEST(SceneMotion, SignsFaceTheCameraOnceSeenAndTheSunGoesRound) {
    test::TestGame game(R"(
- {name: Eye, tag: MainCamera, position: [10, 50, 0], Camera: {}}
- {name: Sign, CameraFacing: {}}
- {name: Sun, position: [0, 1, 0], RotateSun: {theta: 30}}
)");
    SceneObject& sign = game.Object("Sign");
    game.Step();
    EXPECT_EQ(sign.Rotation() * engine::kForward, engine::kForward);

    sign.ReportVisibility(true);
    game.Step();
    // The camera is 10 to the side and 50 up, yet the sign turns level: height does not tilt it.
    EXPECT_LT(glm::distance(sign.Rotation() * engine::kForward, engine::kRight), 1e-5f);
    EXPECT_LT(glm::distance(game.Object("Sun").Position(), engine::kForward), 1e-5f);
}

}  // namespace
}  // namespace game
