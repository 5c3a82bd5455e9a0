// The achievement panel reads the player's lifetime counters afresh each time it opens: a lock with the
// progress in whole percent, halves to the even neighbour, until the threshold is reached.
#include <gmock/gmock.h>

#include "engine/ui/graphics/label.h"
#include "game/data/data_manager.h"
#include "game/menus/achievement_rules.h"
#include "game/shell/scene_names.h"
#include "game/shell/text_manager.h"
#include "playtest/player.h"
#include "support/test_game.h"

namespace game {
namespace {

TEST(AchievementProgress, RoundsInSinglePrecisionWithHalvesToEven) {
    struct Case {
        int value, threshold;
        const char* shown;
    };
    const Case cases[]{
        {0, 250, "0%"},   {4, 5, "80%"}, {5, 19, "26%"}, {25, 1000, "2%"},         {35, 1000, "4%"},
        {15, 1000, "2%"}, {1, 3, "33%"}, {2, 3, "67%"},  {249999, 250000, "100%"}, {999999, 1000000, "100%"},
        {-1, 250, "0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressText(c.value, c.threshold), c.shown) << c.value << "/" << c.threshold;
}

class Achievements : public testing::Test {
protected:
    Achievements() {
        game.RunToScene(kMainMenuScene);
        player.Tap("tutorial_start_close_button");
    }

    /// Opens the panel afresh, as the player would.
    void Open() {
        if (game.Object("AchievementPanel").IsActive()) player.Tap("AchievementPanel/back_garage_button");
        player.Tap("menu_achievement_button");
    }
    /// The lock's text, or "done" when the completion mark shows instead.
    std::string State(int k) {
        const std::string badge = "achievement_task_" + std::to_string(k);
        const bool isLocked = game.Object(badge + "/AchievementLock").IsActive();
        EXPECT_NE(isLocked, game.Object(badge + "/AchievementComplete").IsActive()) << k;
        if (isLocked) return game.Get<engine::Label>(badge + "/achievement_task_progress_value").PlainText();
        EXPECT_EQ(game.Get<engine::Label>(badge + "/achievement_task_complete_title").PlainText(),
                  Text("achievement_task_complete_title"));
        return "done";
    }

    test::TestGame game;
    playtest::Player player{game.App()};
    DataManager& data = *DataManager::Instance();
    AchievementData& counters = data.GetAchievementData();
};

TEST_F(Achievements, ANewPlayerSeesEighteenLocksAtNothing) {
    Open();
    EXPECT_FALSE(game.Object("MainMenuPanel").IsActive());
    for (int k = 0; k < 18; ++k) {
        EXPECT_EQ(State(k), "0%") << k;
        EXPECT_FALSE(Text("achievement_task_title_" + std::to_string(k)).empty()) << k;
        EXPECT_EQ(player.Read("achievement_task_title_" + std::to_string(k)),
                  Text("achievement_task_title_" + std::to_string(k)));
    }
    player.Tap("AchievementPanel/back_garage_button");
    EXPECT_TRUE(game.Object("MainMenuPanel").IsActive());
}

TEST_F(Achievements, EachOpeningShowsTheCountersAsTheyStandNow) {
    counters.carCount = 4;
    counters.goldSpend = 249999;
    counters.diamondSpend = 35;
    counters.driftCount = 1000;
    Open();
    EXPECT_EQ(State(10), "80%");
    EXPECT_EQ(State(11), "21%");
    EXPECT_EQ(State(0), "100%");  // One gold short is still locked.
    EXPECT_EQ(State(13), "4%");
    EXPECT_EQ(State(4), "done");
    EXPECT_EQ(State(5), "done");

    counters.carCount = 5;
    counters.goldSpend = 250000;
    counters.diamondSpend = 25;
    counters.bestScore = 1000000;
    counters.starCollect = 50;  // Not what the stars badges count.
    Open();
    EXPECT_EQ(State(10), "done");
    EXPECT_EQ(State(11), "26%");
    EXPECT_EQ(State(0), "done");
    EXPECT_EQ(State(1), "25%");
    EXPECT_EQ(State(13), "2%");
    EXPECT_EQ(State(7), "done");
    EXPECT_EQ(State(17), "0%");

    // Stars come from the tracks' best scores.
    data.GetMapData(0).bestScore = 1000000000;
    data.GetMapData(1).bestScore = 1000000000;
    ASSERT_EQ(data.GetTotalStar(), 10);
    Open();
    EXPECT_EQ(State(16), "done");
    EXPECT_EQ(State(17), "20%");
}

}  // namespace
}  // namespace game
