// The daily-task panel with a player signed in to a real server, whose clock the tests move on. Missions are
// marked by real purchases, by the race's signal and by the marking helper; the panel is worked by taps.
#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <thread>

#include "game/data/data_manager.h"
#include "game/menus/daily_task_manager.h"
#include "game/menus/toasts.h"
#include "game/shell/car_names.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"
#include "game/shell/text_manager.h"
#include "platform/storage/preferences.h"
#include "playtest/player.h"
#include "support/online_game.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using enum UserDataIndex;
using testing::ElementsAre;
using testing::HasSubstr;
namespace Prefs = DailyTaskPrefs;

const std::string kFirstCar(Helper::CarNames.front());

/// The countdown of a day that has just begun.
auto AFullDayLeft() {
    // The label counts whole seconds, so it reads 24:00:00 if no second has passed since the day
    // began, and 23:59:59 down to 23:59:00 during the first minute.
    return testing::AnyOf(HasSubstr("New tasks in\n24:00:00"), HasSubstr("New tasks in\n23:59:"));
}

// Signs in, loads the main menu and closes the tutorial, so that each test begins at the hub with
// the panel shut. Results are read from three places: the preferences for the day's missions and
// flags, the server for what was credited, and the screen for what the player sees. The helpers
// that use ASSERT_TRUE return void because that macro leaves its function with a plain return.
class DailyTasks : public testing::Test {
protected:
    DailyTasks() {
        online.SignIn();
        game.RunToScene(kMainMenuScene);
        player.Tap("tutorial_start_close_button");
    }

    DailyTaskManager& Panel() { return *DailyTaskManager::Instance(); }
    /// Opens the panel and waits for the server's answer: the day shown, or a toast.
    void Open() {
        player.Tap("menu_daily_task_button");
        // Either outcome ends the wait. Without the toast as an alternative, an opening that is
        // refused would never count and the wait would fail.
        ASSERT_TRUE(game.RunUntil([&] { return Panel().IsCounting() || !test::ShownToasts(game).empty(); }));
        // A day found over takes another request and six frames.
        game.Step();
        ASSERT_TRUE(game.RunUntil([&] { return !Panel().IsResetting(); }));
        game.Step();
    }
    void Close() {
        player.Tap("DailyTaskPanel/back_garage_button");
        game.Run(2.5f);  // Past any toast.
    }
    // Close() lets old toasts run out first; one still showing would end Open()'s wait before the
    // server had answered.
    void Reopen() {
        Close();
        Open();
    }
    void Settle() {
        ASSERT_TRUE(game.RunUntil([&] { return !data.HasTransactionsUnderWay(); }));
        game.Step(3);
    }
    void Claim(std::string_view button) {
        player.Tap(button);
        Settle();
    }

    // Reads the stored list, not the panel. value() throws if the text cannot be parsed, so a test
    // that spoils the list must let the panel renew the day before calling this.
    MissionList Missions() { return ParseMissionList(preferences.GetString(Prefs::kTaskNumber)).value(); }
    // Takes a slot, 0 to 5, and not a mission number: with today's list 0/6/11/18/19/26, mission
    // 26 is slot 5.
    bool IsDone(int slot) { return preferences.GetInt(Prefs::MissionDone(slot)) == 1; }
    bool IsClaimed(int slot) { return preferences.GetInt(Prefs::MissionClaimed(slot)) == 1; }
    int DoneCount() {
        int done = 0;
        for (int s = 0; s < DailyMissionCatalog::kSlotCount; ++s) done += IsDone(s) ? 1 : 0;
        return done;
    }
    DailyInstant DayStart() { return ParseDate(preferences.GetString(Prefs::kServerDate)).value(); }
    // Cut to whole seconds, the precision in which a day's start is stored.
    static DailyInstant Now() {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    }

    // Declared first because game refers into it, and player, preferences and data are in turn
    // obtained once that game exists.
    test::OnlineGame online;
    test::TestGame& game = online.game;
    playtest::Player player{game.App()};
    platform::Preferences& preferences = game.App().Service<platform::Preferences>();
    DataManager& data = *DataManager::Instance();
};

TEST_F(DailyTasks, TheFirstDayIsMarkedClaimedAndRenewedAfterADayOfServerTime) {
    EXPECT_EQ(Missions(), (MissionList{0, 6, 11, 18, 19, 26}));
    EXPECT_EQ(preferences.GetInt(Prefs::kReward), 0);
    EXPECT_LE(std::chrono::abs(DayStart() - Now()), 60s) << "the first day starts on the device's clock";
    Open();
    EXPECT_EQ(player.Read("mission_task_quest_value_0"), "Upgrade a car's engine");
    EXPECT_EQ(player.Read("mission_task_quest_value_5"), "Score 5,000 drift points in one race");
    EXPECT_EQ(player.Read("mission_task_prize_value_0"), "6");
    EXPECT_EQ(player.Read("daily_task_complete_prize_value"), "1000~3000");
    EXPECT_TRUE(game.Object("CompleteTaskContents/Gold").IsActive());
    EXPECT_FALSE(game.Object("CompleteTaskContents/Diamond").IsActive());
    EXPECT_THAT(player.Read("reset_task_time_value"), AFullDayLeft());
    // Tap throws when the button cannot be pressed, as here, where the mission is not yet done.
    EXPECT_THROW(player.Tap("mission_task_claim_button_0"), playtest::Failure);

    // An engine upgrade bought on the server fulfils slot 0; one of the suspension is not among today's.
    online.SetServerValue(GOLD, 100000);
    data.StartRoutine(data.UpgradeCar(kFirstCar, UpgradeCategory::ENGINE, {}));
    data.StartRoutine(data.UpgradeCar(kFirstCar, UpgradeCategory::SUSPENSION, {}));
    Settle();
    ASSERT_EQ(data.GetCarData(kFirstCar).engineLevel, 1) << "the upgrade was not bought";
    EXPECT_TRUE(IsDone(0));
    EXPECT_EQ(DoneCount(), 1);
    // The race's signal and the helper; marking a done one again changes nothing.
    data.onDailyTaskDone.Emit(26);
    // The helper takes mission numbers: 11 is in slot 2, 0 is already done, and 29 is not among
    // today's. Together with the engine upgrade and the signal for 26, that leaves three done.
    Helper::SetDailyTaskToCompleted(11);
    Helper::SetDailyTaskToCompleted(0);
    Helper::SetDailyTaskToCompleted(29);
    EXPECT_TRUE(IsDone(5));
    EXPECT_TRUE(IsDone(2));
    EXPECT_EQ(DoneCount(), 3);

    Reopen();
    Claim("mission_task_claim_button_0");
    EXPECT_TRUE(IsClaimed(0));
    EXPECT_EQ(online.ServerValue(TROPHY), 6);
    EXPECT_EQ(player.Read("mission_task_prize_value_0"), "Claimed");
    EXPECT_THAT(test::ShownToasts(game), ElementsAre("Claimed,    +6"));
    EXPECT_EQ(player.Read("status_trophy_value"), "6");
    EXPECT_THROW(player.Tap("mission_task_claim_button_0"), playtest::Failure);
    Claim("mission_task_claim_button_5");
    // Slot 0 paid 6 trophies and slot 5 pays 5, so the server holds 11, and the client's copy must
    // agree.
    EXPECT_EQ(online.ServerValue(TROPHY), 11);
    EXPECT_EQ(data.GetPlayerData().trophy, 11);

    // Under a day of server time, the day stays; a day on, the next opening draws a new one.
    data.SetPlayerDailyWatch(6);
    // The shift moves only the server's clock. At 23 hours the old list must survive a reopening;
    // at 24 hours and a minute it must not.
    online.serverClockShift = 23h;
    Reopen();
    EXPECT_EQ(Missions(), (MissionList{0, 6, 11, 18, 19, 26}));
    online.serverClockShift = 24h + 1min;
    // Taken before reopening, which overwrites the stored start of the day.
    const DailyInstant yesterday = DayStart();
    Reopen();
    ASSERT_TRUE(game.RunUntil([&] { return Panel().IsCounting() && !Panel().IsResetting(); }));
    EXPECT_GE(DayStart() - yesterday, 24h);
    EXPECT_NE(Missions(), (MissionList{0, 6, 11, 18, 19, 26}));
    EXPECT_EQ(DoneCount(), 0);
    for (int s = 0; s < DailyMissionCatalog::kSlotCount; ++s) EXPECT_FALSE(IsClaimed(s));
    EXPECT_TRUE(data.IsDailyWatchAvaible());
    // The label's text is looked up by the number of the mission drawn into slot 3, since the draw
    // cannot be known beforehand.
    EXPECT_EQ(player.Read("mission_task_quest_value_3"),
              Text(fmt::format("daily_task_mission_{}", Missions()[3])));
    EXPECT_THAT(player.Read("reset_task_time_value"), AFullDayLeft());
}

// Runs the bonus test once for each currency, on the same fixture.
class DailyTaskBonus : public DailyTasks, public testing::WithParamInterface<DailyBonus> {};

TEST_P(DailyTaskBonus, FiveDoneMissionsEarnTheDaysBonusOnce) {
    const bool isDiamond = GetParam() == DailyBonus::DIAMOND;
    // Fixes the kind of bonus before the panel opens, so that the test does not depend on which
    // kind a day happens to have.
    preferences.SetInt(Prefs::kReward, int(GetParam()));
    // Four missions, in slots 0 to 3, are one short of the bonus. Mission 26 in slot 5 makes the
    // fifth further down, while slot 4 stays undone: five of the six are enough.
    for (const int mission : {0, 6, 11, 18}) Helper::SetDailyTaskToCompleted(mission);
    Open();
    EXPECT_EQ(player.Read("daily_task_complete_prize_value"), isDiamond ? "1~10" : "1000~3000");
    EXPECT_EQ(game.Object("CompleteTaskContents/Diamond").IsActive(), isDiamond);
    EXPECT_EQ(game.Object("CompleteTaskContents/Gold").IsActive(), !isDiamond);
    EXPECT_THROW(player.Tap("daily_task_complete_claim_button"), playtest::Failure);

    Helper::SetDailyTaskToCompleted(26);
    Reopen();
    EXPECT_EQ(preferences.GetInt(Prefs::kComplete), 1);
    Claim("daily_task_complete_claim_button");
    // The amount varies within its range, so it is read from the server and then used to check the
    // toast and the second claim.
    const int paid = online.ServerValue(isDiamond ? DIAMOND : GOLD);
    if (isDiamond) {
        EXPECT_THAT(paid, testing::AllOf(testing::Ge(1), testing::Le(10)));
    } else {
        EXPECT_THAT(paid, testing::AllOf(testing::Ge(1000), testing::Le(3000)));
    }
    EXPECT_EQ(online.ServerValue(isDiamond ? GOLD : DIAMOND), 0);
    EXPECT_THAT(test::ShownToasts(game), ElementsAre(fmt::format("Claimed,    +{}", paid)));
    EXPECT_EQ(preferences.GetInt(Prefs::kCompleteClaimed), 1);
    EXPECT_EQ(player.Read("daily_task_complete_prize_value"), "Claimed");
    EXPECT_THROW(player.Tap("daily_task_complete_claim_button"), playtest::Failure);
    // Index 6 follows the six mission slots and stands for the bonus. Calling the manager directly
    // gets past the disabled button, so its own check against a second payment is tested too.
    Panel().ClaimReward(6);
    Settle();
    EXPECT_EQ(online.ServerValue(isDiamond ? DIAMOND : GOLD), paid);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DailyTaskBonus, testing::Values(DailyBonus::GOLD, DailyBonus::DIAMOND));

TEST_F(DailyTasks, WithTheServerStoppedThePanelSaysSoAndWorksOnceItIsBack) {
    Helper::SetDailyTaskToCompleted(0);
    Helper::SetDailyTaskToCompleted(6);
    Open();
    // Stopped only after the day has loaded, so that it is the claim that fails and not the
    // opening.
    online.StopServer();
    // A claim that is not credited says so and stays claimable, there and then.
    player.Tap("mission_task_claim_button_0");
    Settle();
    EXPECT_THAT(test::ShownToasts(game), ElementsAre(Text("message_claim_failed")));
    EXPECT_FALSE(IsClaimed(0));
    // The label still shows the prize instead of "Claimed", so the same button can be tapped again
    // once the server is back, without reopening the panel.
    EXPECT_EQ(player.Read("mission_task_prize_value_0"), "6");
    online.StartServer();
    player.Tap("mission_task_claim_button_0");
    Settle();
    EXPECT_TRUE(IsClaimed(0));
    EXPECT_EQ(online.ServerValue(TROPHY), 6);

    online.StopServer();
    Close();
    Open();
    EXPECT_THAT(test::ShownToasts(game), ElementsAre(Text("message_connection_failed")));
    EXPECT_FALSE(Panel().IsCounting());

    online.StartServer();
    Reopen();
    EXPECT_TRUE(Panel().IsCounting());
    // Asked twice before the server answers, it is credited once.
    player.Tap("mission_task_claim_button_1");
    // No frame is stepped by the test between the tap and this call, so the second request comes
    // while the first is still under way.
    Panel().ClaimReward(1);
    Settle();
    EXPECT_TRUE(IsClaimed(1));
    // 6 from slot 0 earlier and 4 from slot 1; a double credit would give 14.
    EXPECT_EQ(online.ServerValue(TROPHY), 6 + 4);
}

TEST_F(DailyTasks, WithoutANetworkOrASignInNothingIsAskedOrClaimed) {
    Helper::SetDailyTaskToCompleted(0);
    Open();
    online.isReachable = false;
    player.Tap("mission_task_claim_button_0");
    Settle();
    // An unreachable network is told apart from a stopped server: the claim reports a failed
    // connection here, but a failed claim in the test above.
    EXPECT_THAT(test::ShownToasts(game), ElementsAre(Text("message_connection_failed")));
    Reopen();
    EXPECT_THAT(test::ShownToasts(game), ElementsAre(Text("message_connection_failed")));
    online.isReachable = true;
    // The network is back by now, so the sign-in alone is what stops this opening.
    data.SetConnectionState(ConnectionState::OFFLINE);
    Reopen();
    EXPECT_THAT(test::ShownToasts(game), ElementsAre(Text("message_login_first")));
    EXPECT_FALSE(IsClaimed(0));
    EXPECT_EQ(online.ServerValue(TROPHY), 0);
}

TEST_F(DailyTasks, ClosedBeforeTheServerTellsTheTimeThePanelStaysStopped) {
    // Opened and closed in a row without a frame between, so the server's answer can only arrive
    // at a closed panel. It must not start the countdown.
    Panel().ShowHideDailyTaskPanel(true);
    Panel().ShowHideDailyTaskPanel(false);
    game.Run(1);
    EXPECT_FALSE(Panel().IsCounting());
    Open();
    EXPECT_TRUE(Panel().IsCounting());
}

TEST_F(DailyTasks, ANewDayLeftBeforeItsMissionsAreDrawnIsBegunAgain) {
    Helper::SetDailyTaskToCompleted(0);
    Open();
    online.serverClockShift = 24h + 1min;
    Close();
    // Tapped directly because Open() waits until the reset is over, and this test has to catch the
    // panel in the middle of it.
    player.Tap("menu_daily_task_button");
    ASSERT_TRUE(game.RunUntil([&] { return Panel().IsResetting(); }));
    // Destroys the manager after the old day was found over but before new missions are stored.
    // The ten frames after it would let any remaining work show itself.
    game.Object("DailyTaskManager").Get<DailyTaskManager>()->Destroy();
    game.Step(10);
    // Yesterday's missions are not dated today: the next start finds no day and begins one.
    EXPECT_TRUE(IsDone(0));
    EXPECT_FALSE(preferences.HasKey(Prefs::kServerDate));
}

TEST_F(DailyTasks, TheFirstDayLastsADayInEveryTimeZoneAndOnAFastClock) {
    // A first start far east, then far west, each opening the panel at once.
    const std::string zone = std::getenv("TZ") ? std::getenv("TZ") : "";
    // POSIX zone strings count westward: "EAST-14" is 14 hours ahead of UTC and "WEST+11" is 11
    // hours behind. A start written in local time and read as UTC would be off by that much.
    for (const char* elsewhere : {"EAST-14", "WEST+11"}) {
        setenv("TZ", elsewhere, 1);
        tzset();
        // With no stored date, loading the menu scene again begins a first day under the new zone.
        preferences.DeleteKey(Prefs::kServerDate);
        ScenesManager::Instance()->FadeToLevel(kMainMenuScene);
        game.RunToScene(kMainMenuScene);
        Open();
        EXPECT_THAT(player.Read("reset_task_time_value"), AFullDayLeft()) << elsewhere;
        Close();
    }
    // The zone belongs to the whole process, so it is put back for the tests that follow. The old
    // value was copied into a string because setenv may invalidate the pointer from getenv.
    zone.empty() ? unsetenv("TZ") : setenv("TZ", zone.c_str(), 1);
    tzset();

    // A device three days fast dates its first day ahead of the server, which still lasts a day.
    preferences.SetString(Prefs::kServerDate, DateText(Now() + 72h));
    Open();
    EXPECT_THAT(player.Read("reset_task_time_value"), AFullDayLeft());
    // The start has been moved back from three days ahead to the server's present; the extra
    // second covers rounding at a second's edge.
    EXPECT_LE(DayStart(), Now() + 1s);
}

TEST_F(DailyTasks, AClaimIsRecordedWhenItsPanelHasGoneAndMissionsAreMarkedInARace) {
    Helper::SetDailyTaskToCompleted(0);
    Open();
    // The manager goes while the server stores the trophies.
    online.intercept = [&](const platform::HttpRequest& request,
                           const std::function<platform::HttpReply()>& send) {
        // The manager is destroyed after the request was made but before it is sent on, so the
        // credit still reaches the server and the answer finds no manager.
        if (request.url.ends_with("update_user_data.php"))
            game.Object("DailyTaskManager").Get<DailyTaskManager>()->Destroy();
        return send();
    };
    player.Tap("mission_task_claim_button_0");
    Settle();
    // Later requests must not run the handler again, as it would look for an object that is gone.
    online.intercept = {};
    EXPECT_EQ(DailyTaskManager::Instance(), nullptr);
    // The claim is recorded although its manager is gone; otherwise the slot would look unclaimed
    // after the trophies were paid.
    EXPECT_TRUE(IsClaimed(0));
    EXPECT_EQ(online.ServerValue(TROPHY), 6);

    ScenesManager::Instance()->FadeToLevel("track_0");
    game.RunToScene("track_0");
    // Marking goes by mission number in the race as well: 26 fills slot 5 and 18 fills slot 3.
    data.onDailyTaskDone.Emit(26);
    Helper::SetDailyTaskToCompleted(18);
    EXPECT_TRUE(IsDone(5));
    EXPECT_TRUE(IsDone(3));
}

TEST_F(DailyTasks, AnUnreadableDayInThePreferencesStartsANewOne) {
    // Each entry spoils one key: a list with a non-number, a repeated mission, too few missions or
    // none, and a date that is no date, falls on a day that does not exist, or has another format.
    const std::vector<std::pair<std::string_view, std::string>> faults{
        {Prefs::kTaskNumber, "0/6/x/18/19/26"},
        {Prefs::kTaskNumber, "0/0/11/18/19/26"},
        {Prefs::kTaskNumber, "0/6/11"},
        {Prefs::kTaskNumber, ""},
        {Prefs::kServerDate, "yesterday"},
        {Prefs::kServerDate, "2031-02-30T00:00:00Z"},
        {Prefs::kServerDate, "12/30/2026 1:00 PM"}};
    for (const auto& [key, value] : faults) {
        SCOPED_TRACE(value);
        const std::string list = MissionListText({1, 2, 3, 4, 5, 7});
        // A valid list and a done mark are written first and the fault last, because the fault may
        // replace that list. Whatever survives of this day would show in the checks below.
        preferences.SetString(Prefs::kTaskNumber, list);
        preferences.SetInt(Prefs::MissionDone(0), 1);
        preferences.SetString(key, value);
        Open();
        ASSERT_TRUE(game.RunUntil([&] { return Panel().IsCounting() && !Panel().IsResetting(); }));
        // Holds for a spoiled date as well: the list was readable then, but without a day to
        // belong to it is drawn anew.
        EXPECT_NE(preferences.GetString(Prefs::kTaskNumber), list);
        EXPECT_FALSE(IsDone(0));
        EXPECT_LE(std::chrono::abs(DayStart() - Now()), 60s);
        Close();
    }
    // And a date stored as a number.
    preferences.SetInt(Prefs::kServerDate, 5);
    Open();
    ASSERT_TRUE(game.RunUntil([&] { return Panel().IsCounting() && !Panel().IsResetting(); }));
    EXPECT_LE(std::chrono::abs(DayStart() - Now()), 60s);
}

TEST_F(DailyTasks, TheCountdownStopsAtZeroAndTheNextOpeningStartsTheDay) {
    // Leaves two seconds of the day, so the opening still finds it running.
    preferences.SetString(Prefs::kServerDate, DateText(Now() - 24h + 2s));
    Open();
    EXPECT_THAT(player.Read("reset_task_time_value"), HasSubstr("New tasks in\n00:00:0"));
    // Three seconds of real time outlast the two that are left, so the countdown would pass below
    // zero if it did not stop.
    const auto until = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < until) {
        game.Step();
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(player.Read("reset_task_time_value"), "New tasks in\n00:00:00");
    // Reaching zero changes nothing while the panel stays open; the new missions come with the
    // reopening.
    EXPECT_EQ(Missions(), (MissionList{0, 6, 11, 18, 19, 26}));
    Reopen();
    ASSERT_TRUE(game.RunUntil([&] { return Panel().IsCounting() && !Panel().IsResetting(); }));
    EXPECT_NE(Missions(), (MissionList{0, 6, 11, 18, 19, 26}));
}

}  // namespace
}  // namespace game
