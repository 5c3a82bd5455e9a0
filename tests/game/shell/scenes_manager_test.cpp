/*
 * Drives scene changes from boot onwards and records the name of each scene loaded. A change
 * darkens the fade panel, loads, and clears the panel again; the tests look at its opacity and at
 * the recorded names to see how far a change got. Failed loads are made with an unknown scene name
 * and with a broken menu file.
 */
#include "game/shell/scenes_manager.h"

#include <gmock/gmock.h>

#include "support/test_game.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SceneChange : public testing::Test, public engine::Referable {
protected:
    SceneChange() {
        game.World().onSceneLoaded.Connect(*this,
                                           [this](const std::string& name) { loaded.push_back(name); });
    }

    float Darkness() { return game.Get<engine::Widget>("FadePanel").opacity; }

    test::TestGame game;
    std::vector<std::string> loaded;
};

TEST_F(SceneChange, BootFillsTheBarFadesAndReachesTheMenuOnce) {
    game.Run(1.5f);
    // Half full at 1.5 s, so the bar takes about 3 s.
    EXPECT_NEAR(game.Get<engine::Image>("LoadingSlider").FillAmount(), 0.5f, 0.02f);

    game.Run(2.45f);
    // At 3.95 s the screen is wholly dark but the old scene is still there: loading waits for the
    // fade.
    EXPECT_TRUE(Helper::IsInitializeScene());
    EXPECT_EQ(Darkness(), 1);

    game.Run(10);
    EXPECT_THAT(loaded, ElementsAre("MainMenuScene"));
    EXPECT_FALSE(game.Object("LoadingScreen").IsActive());
    EXPECT_EQ(Darkness(), 0);
}

TEST_F(SceneChange, RequestsDuringAChangeAreDropped) {
    game.RunToScene(kMainMenuScene);
    ScenesManager::Instance()->FadeToLevel("WidgetGallery");
    game.Run(0.9f);
    // The first change is still under way after 0.9 s, so this request is ignored, not kept for
    // later.
    ScenesManager::Instance()->FadeToLevel(kMainMenuScene);
    game.Run(5);
    EXPECT_THAT(loaded, ElementsAre("MainMenuScene", "WidgetGallery"));
}

TEST_F(SceneChange, ABrokenSceneLeavesThePlayerWhereTheyWere) {
    game.RunToScene(kMainMenuScene);
    ScenesManager::Instance()->FadeToLevel("Nowhere");
    game.RunToScene(kMainMenuScene);
    EXPECT_THAT(game.TakeFault(), HasSubstr("Nowhere"));
    EXPECT_EQ(Darkness(), 0);
    EXPECT_FALSE(game.World().ExitStatus());

    // A failed change must also release the block on new requests, or this one would be dropped.
    ScenesManager::Instance()->FadeToLevel("WidgetGallery");
    game.RunToScene("WidgetGallery");
}

TEST_F(SceneChange, ABrokenMenuEndsTheGameInsteadOfHangingItsBoot) {
    // Has to be written before boot reaches the menu. With no earlier scene to fall back to, the
    // failure ends the game with status 1.
    game.AssetOverlay().Write("scenes/MainMenuScene.yaml", "objects: [{Oops: {}}]");
    game.Run(4.5f);
    EXPECT_THAT(game.TakeFault(), HasSubstr("Oops"));
    EXPECT_EQ(game.World().ExitStatus(), 1);
}

}  // namespace
}  // namespace game
