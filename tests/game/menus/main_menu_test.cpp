/*
 * Boots the game into the main menu scene, clicks the hub's buttons by object name and checks
 * which panels are active, what the status bar reads and whether the game has quit. The fixture
 * holds a game of its own for each test and has already reached the hub when the test body begins.
 * Some tests go past the buttons and call the managers or change the player's data directly, then
 * read the result from the same scene objects.
 */
#include <gmock/gmock.h>

#include "game/data/data_manager.h"
#include "game/menus/career_manager.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/toasts.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"
#include "platform/storage/preferences.h"
#include "support/test_game.h"

namespace game {
namespace {

class Hub : public testing::Test {
protected:
    // The default argument lets a test construct the fixture without naming a setup.
    explicit Hub(const test::TestGame::Customise& customise = {}) : game(customise) {
        game.RunToScene(kMainMenuScene);
    }

    // One step runs after the click, so the checks that follow see the game after an update.
    // Several panels have a button named back_garage_button, so callers give a path such as
    // "ProfilePanel/back_garage_button" to reach the right one.
    void Press(std::string_view button) {
        game.Get<engine::Button>(button).Click();
        game.Step();
    }
    bool Shown(std::string_view path) { return game.Object(path).IsActive(); }

    test::TestGame game;
};

TEST_F(Hub, TheFirstStartTeachesTheControlsPageByPageAndOnlyOnce) {
    ASSERT_TRUE(Shown("TutorialPanel"));
    // The flag is already stored while the tutorial is still open, so it does not depend on the
    // player reading to the end or closing the panel.
    EXPECT_EQ(game.App().Service<platform::Preferences>().GetString("first_playing"), "completed");
    EXPECT_EQ(game.Get<engine::Label>("tutorial_page_2_title").text, "Start a drift");
    EXPECT_FALSE(Shown("tutorial_previous_button"));
    // The player may start driving at once.
    EXPECT_TRUE(Shown("tutorial_start_close_button"));

    // Pages count from zero, so four presses lead from page 0 to page 4, the last one, where the
    // next button goes away.
    for (int page = 1; page <= 4; ++page) Press("tutorial_next_button");
    EXPECT_EQ(MainMenuManager::Instance()->TutorialPage(), 4);
    EXPECT_TRUE(Shown("TutorialPage4"));
    EXPECT_FALSE(Shown("TutorialPage3"));
    EXPECT_FALSE(Shown("tutorial_next_button"));
    Press("tutorial_start_close_button");
    EXPECT_FALSE(Shown("TutorialPanel"));

    // Going to another scene and back loads the menu a second time, and this time the tutorial has
    // to stay closed.
    ScenesManager::Instance()->FadeToLevel("WidgetGallery");
    game.RunToScene("WidgetGallery");
    ScenesManager::Instance()->FadeToLevel(kMainMenuScene);
    game.RunToScene(kMainMenuScene);
    EXPECT_FALSE(Shown("TutorialPanel"));
}

TEST_F(Hub, TheStatusBarShowsTheBalancesWithTheirIconsAndTheNameAsWritten) {
    DataManager& data = *DataManager::Instance();
    data.SetPlayerName("<b>night</b>");
    data.SetPlayerGold(12450);
    // The data was changed behind the menu's back, so the labels are brought up to date by hand
    // before they are read.
    MainMenuManager::Instance()->UpdateUISettings();
    EXPECT_EQ(game.Get<engine::Label>("status_coin_value").text, "<sprite=11>12450");
    EXPECT_EQ(game.Get<engine::Label>("status_diamond_value").text, "<sprite=8 color=#18dcff>0");
    EXPECT_EQ(game.Get<engine::Label>("status_name_value").PlainText(), "<b>night</b>");
}

TEST_F(Hub, EntriesOpenTheirPanelsAndLeadBackToTheHub) {
    Press("tutorial_start_close_button");
    DataManager& data = *DataManager::Instance();
    // Multiplayer is chosen first so that the loop can show that the garage and the tune-up leave
    // the mode alone, while the career entry further down switches it to single player.
    data.SetGameMode(GameMode::MULTIPLAYER);

    for (const std::string panel : {"GaragePanel", "TuneupPanel"}) {
        Press(panel == "GaragePanel" ? "menu_garage_button" : "menu_tuneup_button");
        EXPECT_TRUE(Shown(panel)) << panel;
        EXPECT_FALSE(Shown("MainMenuPanel")) << panel;
        Press(panel + "/back_garage_button");
        EXPECT_FALSE(Shown(panel)) << panel;
        EXPECT_TRUE(Shown("MainMenuPanel")) << panel;
    }
    EXPECT_EQ(data.GetGameMode(), GameMode::MULTIPLAYER);

    Press("menu_multiplayer_button");
    EXPECT_TRUE(Shown("MultiplayerPanel"));
    EXPECT_FALSE(Shown("MainMenuPanel"));
    EXPECT_TRUE(Shown("StatusPanel"));
    EXPECT_EQ(data.GetGameMode(), GameMode::MULTIPLAYER);
    Press("back_multiplayer_button");
    EXPECT_FALSE(Shown("MultiplayerPanel"));
    EXPECT_TRUE(Shown("MainMenuPanel"));

    // The name in the status bar opens the profile, on the sign-in form for a guest.
    Press("status_profile_button");
    EXPECT_TRUE(Shown("ProfilePanel"));
    EXPECT_TRUE(Shown("SignInContainer"));
    EXPECT_FALSE(Shown("MainMenuPanel"));
    EXPECT_TRUE(Shown("StatusPanel"));
    Press("ProfilePanel/back_garage_button");
    EXPECT_FALSE(Shown("ProfilePanel"));
    EXPECT_TRUE(Shown("MainMenuPanel"));

    Press("menu_career_button");
    EXPECT_TRUE(Shown("CareerPanel"));
    EXPECT_EQ(data.GetGameMode(), GameMode::SINGLEPLAYER);
    Press("CareerPanel/back_garage_button");
    EXPECT_TRUE(Shown("MainMenuPanel"));
    EXPECT_TRUE(Shown("StatusPanel"));

    // Closing a closed panel still restores the hub, as the profile panel needs.
    MainMenuManager::Instance()->ShowHideMainMenuPanel(true, false);
    CareerManager::Instance()->ShowHideCareerPanel(false);
    EXPECT_TRUE(Shown("MainMenuPanel"));
}

TEST_F(Hub, ExitNeedsASecondPressWithinFiveSeconds) {
    MainMenuManager& hub = *MainMenuManager::Instance();
    Press("StatusPanel/back_garage_button");
    EXPECT_EQ(hub.ExitPresses(), 1);
    EXPECT_THAT(test::ShownToasts(game), testing::ElementsAre("Press again to quit."));
    // Just past the five seconds the count is back to zero, so the next press counts as a first
    // one again.
    game.Run(5.1f);
    EXPECT_EQ(hub.ExitPresses(), 0);
    EXPECT_FALSE(game.World().ExitStatus());

    Press("StatusPanel/back_garage_button");
    // Half a second is left of the window here, so the press that follows is the second one and
    // quits with status 0.
    game.Run(4.5f);
    EXPECT_FALSE(game.World().ExitStatus());
    Press("StatusPanel/back_garage_button");
    EXPECT_EQ(game.World().ExitStatus(), 0);
}

}  // namespace
}  // namespace game
