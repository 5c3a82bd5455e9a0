// A career race driven to its end by a signed-in player, against the account server that the game runs for
// itself: the gold that the end panel shows reaches the account, and the panel's rewarded ad pays it once
// more, once.
#include <gmock/gmock.h>

#include <chrono>

#include "engine/input/input.h"
#include "engine/render/text/markup.h"
#include "engine/ui/ui.h"
#include "game/data/account/account_protocol.h"
#include "game/data/data_manager.h"
#include "game/data/rules/map_properties.h"
#include "game/menus/admob_manager.h"
#include "game/race/car_controller.h"
#include "game/race/game_manager.h"
#include "game/shell/text_manager.h"
#include "platform/storage/preferences.h"
#include "platform/storage/protected_storage.h"
#include "playtest/player.h"
#include "support/autopilot_race.h"

namespace game {
namespace {

using enum UserDataIndex;

constexpr const char* kEmail = "flag.hunter@example.com";
constexpr const char* kPassword = "twelve flags before dusk";
constexpr int kSavedGold = 1500;  ///< What the account holds from earlier races.
constexpr int kTrack = 2;

/// A short career race, the flags of the third track, with the player signed in as the sign-in
/// leaves them: the account stored on this device and the game online.
class RacePays : public testing::Test {
protected:
    RacePays() {
        Ask(Helper::URL_REGISTER, {{"username", "flag_hunter"}, {"password", kPassword}, {"email", kEmail}});
        game.App().Service<platform::Preferences>().SetString(kEmailPreference, kEmail);
        game.App().Service<platform::ProtectedStorage>().Write(kPasswordSecret, kPassword);
        data.SetConnectionState(ConnectionState::ONLINE);
        if (Ask(Helper::URL_UPDATE_USER_DATA, Helper::FormData(true, GOLD, kSavedGold)) != "0") {
            throw std::runtime_error("the account was not made");
        }
    }

    /// Over the game's own connection, to the server it has found.
    std::string Ask(Helper::Endpoint endpoint, platform::Form form) {
        auto& http = game.App().Service<platform::HttpClient>();
        return http.Send({endpoint.Url(), std::move(form)}).get().value_or("(no reply)");
    }
    int OnServer(UserDataIndex index) {
        const std::string reply = Ask(Helper::URL_GET_USER_DATA, Helper::FormData(false, index, 0));
        return AccountServerProtocol::ParseValue(reply).value_or(-1);
    }

    /// The number at the start of what a label shows.
    int Shown(std::string_view label) { return std::stoi(player.Read(label)); }
    /// The server answers in its own time, however fast the frames go.
    void SettleTransactions() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (data.HasTransactionsUnderWay()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the server has not answered";
            game.Step();
        }
    }
    /// Waits for the card to say that it has paid, as a player would, and closes it.
    void WatchTheAd() {
        ASSERT_TRUE(AdmobManager::Instance()->IsShowingAd());
        player.Expect("ad_reward_value", engine::StripMarkup(Text("ad_reward_earned_value")));
        player.Tap("ad_close_button");
        EXPECT_FALSE(AdmobManager::Instance()->IsShowingAd());
        SettleTransactions();
    }
    void TapAt(engine::Vec2 at) {
        auto& input = game.App().Service<engine::Input>();
        for (const auto phase : {engine::PointerEvent::Phase::Down, engine::PointerEvent::Phase::Up}) {
            input.Post(engine::PointerEvent{phase, 0, at});
            game.Step();
        }
    }

    test::AutopilotRace race{kTrack, MapMode::CAPTURE_FLAG};
    test::TestGame& game = race.game;
    playtest::Player player{game.App()};
    DataManager& data = *DataManager::Instance();
};

TEST_F(RacePays, TheGoldOnThePanelAndOnceMoreForARewardedAd) {
    const int before = OnServer(GOLD);
    ASSERT_EQ(before, kSavedGold);
    const MapProperties& table = MapProperties::Of(kTrack);
    ASSERT_TRUE(race.DriveToTheEnd(table.raceFlagTime * static_cast<float>(table.raceFlag + 1)));
    ASSERT_TRUE(race.Car().IsMissionSuccess()) << "the clock ran out";

    // The count ends on the earnings, and then offers them again.
    ASSERT_TRUE(game.RunUntil([&] { return game.Object("endgame_watch_ads_button").IsActive(); }, 10));
    SettleTransactions();
    const int earned = Shown("endgame_total_earnings_gold_value");
    EXPECT_GT(earned, 0);
    int parts = 0;
    for (const char* label : {"endgame_speed_score_gold_value", "endgame_angle_score_gold_value",
                              "endgame_edge_score_gold_value", "endgame_total_score_gold_value"}) {
        parts += Shown(label);
    }
    EXPECT_EQ(parts, earned);
    EXPECT_EQ(OnServer(GOLD), before + earned);
    const int points = Shown("endgame_total_score_value");
    EXPECT_GT(points, 0);
    EXPECT_EQ(OnServer(BEST_SCORE), points);
    EXPECT_EQ(Shown("endgame_best_score_value"), points);

    // Pressed twice in a row, the button shows one ad, which takes the second press itself, and pays once.
    const engine::Vec2 watch = game.Get<engine::Widget>("endgame_watch_ads_button").ScreenCentre();
    player.Tap("endgame_watch_ads_button");
    const engine::Widget* under = game.App().Service<engine::Ui>().Layout().HitTest(watch);
    EXPECT_TRUE(under && under->Object().IsWithin(game.Object("AdCard")));
    TapAt(watch);
    WatchTheAd();
    EXPECT_EQ(Shown("endgame_total_earnings_gold_value"), 2 * earned);
    EXPECT_EQ(OnServer(GOLD), before + 2 * earned);
    EXPECT_EQ(data.GetPlayerData().gold, before + 2 * earned);

    // The offer has gone; and a second ad for the same prize pays nothing.
    EXPECT_THROW(player.Tap("endgame_watch_ads_button"), playtest::Failure);
    ASSERT_TRUE(game.RunUntil([] { return AdmobManager::Instance()->IsVideoRewardReady(); }, 2));
    GameManager::Instance()->DoubleGoldPrize();
    EXPECT_EQ(AdmobManager::Instance()->GetPrizeIndex(), static_cast<int>(AdPrizeIndex::DOUBLE_GOLD));
    WatchTheAd();
    EXPECT_EQ(Shown("endgame_total_earnings_gold_value"), 2 * earned);
    EXPECT_EQ(OnServer(GOLD), before + 2 * earned);
}

}  // namespace
}  // namespace game
