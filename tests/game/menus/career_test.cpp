/*
 * Checks the career panel against a real server: what its cards show, how a card leads through the
 * mode list into a race, and how a track is bought. The panel is opened through the hub's button,
 * after the scene has loaded and the player has signed in. Tests then change map data or the
 * server's gold, press buttons by name, and compare labels, locks and toasts with the data
 * manager's state. Purchases run over several frames, so they are waited for before their results
 * are read.
 */
#include <gmock/gmock.h>

#include "engine/ui/graphics/icon.h"
#include "game/data/data_manager.h"
#include "game/data/rules/map_properties.h"
#include "game/menus/career_manager.h"
#include "game/menus/toasts.h"
#include "game/shell/display_helpers.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"
#include "support/online_game.h"

namespace game {
namespace {

using testing::ElementsAre;

/// The hub's career panel, open, with a player signed in to a real server.
class Career : public testing::Test {
protected:
    Career() {
        online.SignIn();
        Press("menu_career_button");
    }

    void Press(std::string_view button) {
        game.Get<engine::Button>(button).Click();
        game.Step();
    }
    std::string Plain(std::string_view label) { return game.Get<engine::Label>(label).PlainText(); }
    /// Of a card's five stars, which are lit.
    std::string Stars(int track) {
        // One character for each child that has an Icon, in the order Children() gives them: two
        // lit stars of five read "**...". Children without an icon add nothing.
        std::string lit;
        for (SceneObject& star : game.Object(fmt::format("track_map_{}/StarImages", track)).Children()) {
            if (const auto* icon = star.Get<engine::Icon>())
                lit += icon->color == Helper::ToColor("#FFE100") ? '*' : '.';
        }
        return lit;
    }

    test::OnlineGame online;
    test::TestGame& game = online.game;
    DataManager& data = *DataManager::Instance();
    // Its initializer loads the main menu through game, so it has to be declared after game;
    // members are initialized in the order of declaration. The constructor's body, with the
    // sign-in, runs only after that.
    CareerManager& career = Opened();

private:
    CareerManager& Opened() {
        game.RunToScene(kMainMenuScene);
        return *CareerManager::Instance();
    }
};

TEST_F(Career, CardsShowStarsByThresholdLocksByPriceAndTheTotals) {
    ASSERT_EQ(career.TrackCount(), 10);
    EXPECT_TRUE(game.Object("TrackMapScrollView").IsActive());
    EXPECT_FALSE(game.Object("TrackMapModeScrollView").IsActive());
    EXPECT_EQ(Plain("track_map_title_0"), "Sunset Circuit");

    const std::array<int, 5>& thresholds = MapProperties::Of(0).starCount;
    data.GetMapData(0).bestScore = thresholds[2];  // Exactly on the third threshold earns only two.
    data.GetMapData(2).bestScore = thresholds[1] + 1;
    data.GetMapData(2).unlocked = true;
    // The panel is already open, so the data written above is brought to the cards by this call.
    career.UpdateUISettings();

    // No score shows no star at all, though a score of any size earns at least one.
    EXPECT_EQ(Stars(1), ".....");
    EXPECT_EQ(Stars(2), "**...");
    // The expected row is built from CalculateStar itself, so it shows that card and rule agree,
    // while track 2's literal row pins the rule: one point past the second threshold lights two
    // stars.
    EXPECT_EQ(Stars(0), std::string(std::size_t(DataManager::CalculateStar(0, thresholds[2])), '*') +
                            std::string(std::size_t(5 - DataManager::CalculateStar(0, thresholds[2])), '.'));
    EXPECT_EQ(Plain("track_best_score_value_0"), fmt::format("{} DP", thresholds[2]));
    // Fifty is ten tracks with five stars each.
    EXPECT_EQ(Plain("career_total_star_value"), fmt::format("{}/50", data.GetTotalStar()));
    EXPECT_EQ(Plain("career_total_score_value"), "Score : " + data.GetPlayerBestScore());

    EXPECT_FALSE(game.Object("track_lock_button_0").IsActive());
    EXPECT_FALSE(game.Object("track_lock_button_2").IsActive());
    ASSERT_TRUE(game.Object("track_lock_button_1").IsActive());
    EXPECT_THAT(Plain("track_lock_value_1"), testing::StartsWith(std::to_string(data.GetMapData(1).price)));
}

TEST_F(Career, ALockedCardStartsNothingAndAnOpenOneLeadsThroughItsModeIntoTheRace) {
    // Track 1 is still locked, so pressing its card must leave the track list in place.
    Press("track_map_button_1");
    EXPECT_TRUE(game.Object("TrackMapScrollView").IsActive());

    Press("track_map_button_0");
    EXPECT_FALSE(game.Object("TrackMapScrollView").IsActive());
    EXPECT_EQ(Plain("career_chosen_track_value"), "Sunset Circuit");
    Press("track_map_mode_button_1");
    EXPECT_EQ(data.GetMapMode(), MapMode::CAPTURE_FLAG);
    EXPECT_EQ(data.GetGameState(), GameState::PRE_START);
    game.RunToScene("track_0");
}

TEST_F(Career, TheHelpPopupTogglesAndListsTheThresholds) {
    EXPECT_FALSE(game.Object("track_help_popup_3").IsActive());
    Press("track_help_button_3");
    EXPECT_TRUE(game.Object("track_help_popup_3").IsActive());
    // Index 4 is the last of a track's five thresholds.
    EXPECT_THAT(Plain("track_help_popup_value_3"),
                testing::HasSubstr(std::to_string(MapProperties::Of(3).starCount[4])));
    // Reopening the panel keeps it as the player left it.
    Press("CareerPanel/back_garage_button");
    Press("menu_career_button");
    EXPECT_TRUE(game.Object("track_help_popup_3").IsActive());
    Press("track_help_button_3");
    EXPECT_FALSE(game.Object("track_help_popup_3").IsActive());
}

TEST_F(Career, ABoughtTrackLosesItsLockAndTheHubShowsTheNewBalance) {
    const int price = data.GetMapData(1).price;
    // The server gets 250 more than the price, so exactly 250 must remain, both in the hub's label
    // and on the server.
    online.SetServerValue(UserDataIndex::GOLD, price + 250);
    Press("track_lock_button_1");
    ASSERT_TRUE(game.RunUntil([&] { return !data.HasTransactionsUnderWay(); }));
    EXPECT_TRUE(data.GetMapData(1).unlocked);
    EXPECT_FALSE(game.Object("track_lock_button_1").IsActive());
    EXPECT_EQ(Plain("status_coin_value"), "250");
    EXPECT_EQ(online.ServerValue(UserDataIndex::GOLD), 250);
    EXPECT_THAT(test::ShownToasts(game), ElementsAre("Purchase complete!"));
    // Lets the first toast go, since the next toast check expects exactly one.
    game.Run(3);

    // Too little gold for the next: the toast, and the lock stays.
    Press("track_lock_button_2");
    ASSERT_TRUE(game.RunUntil([&] { return !data.HasTransactionsUnderWay(); }));
    EXPECT_FALSE(data.GetMapData(2).unlocked);
    EXPECT_TRUE(game.Object("track_lock_button_2").IsActive());
    EXPECT_THAT(test::ShownToasts(game),
                ElementsAre("That didn't go through. Check your balance and try again."));
}

TEST_F(Career, WithoutANetworkNothingIsBought) {
    online.isReachable = false;
    Press("track_lock_button_1");
    ASSERT_TRUE(game.RunUntil([&] { return !data.HasTransactionsUnderWay(); }));
    EXPECT_FALSE(data.GetMapData(1).unlocked);
    EXPECT_TRUE(game.Object("track_lock_button_1").IsActive());
    EXPECT_THAT(test::ShownToasts(game),
                ElementsAre("Can't reach the server. Check your connection and try again."));
}

}  // namespace
}  // namespace game
