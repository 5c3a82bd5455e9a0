/*
 * Tests purchases and rewards from the press to the saved file, against a test server that holds
 * the balances. A transaction is a routine started on `screen`. It reads the balance, sends an
 * update, and changes the local progress, the save and the daily tasks after the server has
 * confirmed. Callbacks append one character each to `answers`, which `Finish` collects once
 * nothing is under way. The parameterised tests put each entry of `kOperations` through the same
 * failures, and the single tests cover transactions that overlap or outlive their caller.
 */
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "game/data/data_manager.h"
#include "game/data/save/save_game_file.h"
#include "game/shell/car_names.h"
#include "game/shell/game_config.h"
#include "support/online_game.h"

namespace game {
namespace {

using enum UserDataIndex;
using Code = TransactionResultCode;
using platform::HttpReply;
using platform::HttpRequest;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Send = std::function<HttpReply()>;

const std::string kFirstCar(Helper::CarNames.front());
const std::string kGoldCar(Helper::CarNames[1]);
const std::string kDiamondCar(Helper::CarNames.back());

// Tells the request that writes a balance from the one that reads it, so a test can disturb one of
// the two.
bool IsUpdate(const HttpRequest& request) { return request.url.ends_with("update_user_data.php"); }

// Stands in for the car in the garage and records which painting a transaction finally stores.
struct PaintedCar final : ShownCar {
    std::string Name() const override { return kFirstCar; }
    int Index() const override { return 0; }
    SceneObject* Object() const override { return nullptr; }
    VehicleManager* Rig() const override { return nullptr; }
    float CaliperScaleFor(float /*rimInches*/) const override { return 1; }
    void ShowSlot(int /*slotPart*/) override {}
    void LoadDecal(const std::string& /*saveName*/) override {}
    std::function<void()> CaptureDecal() override {
        // Copies the painting when the capture is made and stores it when the returned function
        // runs, so later changes to `painting` do not get in.
        return [this, captured = painting] { stored = captured; };
    }

    std::string painting = "flames";
    std::string stored;
};

class Transactions : public testing::Test, public engine::Referable {
protected:
    // The temporary copies must be set up after signing in, as the tests edit and pay for those
    // copies and not the saved records.
    Transactions() {
        online.SignIn();
        data.garage = &car;
        data.SetTempTuneupCarData(kFirstCar);
        data.SetTempCarSkinData(kFirstCar);
        data.onDailyTaskDone.Connect(*this, [this](int task) { tasks.push_back(task); });
    }

    /// Callbacks that write their answer down: a purchase's code, or 'y' or 'n'.
    DataManager::PurchaseCallback Coded() {
        // The codes are themselves digit characters, so the answers read as text such as "0123".
        return [this](Code code) { answers += static_cast<char>(code); };
    }
    DataManager::CreditCallback YesNo() {
        return [this](bool done) { answers += done ? 'y' : 'n'; };
    }

    void Start(Routine routine) { screen->StartRoutine(std::move(routine)); }
    std::string Finish() {
        EXPECT_TRUE(online.game.RunUntil([&] { return !data.HasTransactionsUnderWay(); }));
        // Hands the answers over and empties them, so the next run starts clean.
        return std::exchange(answers, "");
    }
    std::string Run(Routine routine) {
        Start(std::move(routine));
        return Finish();
    }

    // Reads the real file, which shows that a change was saved and not just made in memory.
    AllGameData OnDisk() {
        const auto directory = online.game.App().Service<GameConfig>().dataDirectory;
        return ReadSaveGame(engine::ReadFile(directory / "SaveData/qel_data.sav").value());
    }

    // Declared before `online` and so destroyed after it, because the garage points to this car.
    PaintedCar car;
    test::OnlineGame online;
    DataManager& data = *DataManager::Instance();
    // Routines belong to this component, so destroying its object imitates leaving the screen.
    Ref<Component> screen = &online.game.World().CreateObject("Screen").Add<Component>();
    std::string answers;
    std::vector<int> tasks;
};

struct Operation {
    const char* name;
    UserDataIndex balance;
    int change;           ///< Of that balance.
    const char* answers;  ///< When done, refused, out of reach of the server, and not signed in.
    std::vector<int> tasks;
    Routine (*start)(DataManager&, DataManager::PurchaseCallback, DataManager::CreditCallback);
    /// What it does to the progress besides the balance.
    void (*effect)(AllGameData&);
};

// The name also becomes part of the test's name, so it may hold only letters, digits and
// underscores.
void PrintTo(const Operation& operation, std::ostream* out) { *out << operation.name; }

// `answers` is indexed by `Answer`. A gold car gives '0' when done, '1' when refused, '2' when
// unreachable and '3' when signed out; the diamond car's refusal has the code '4'. Rewards know
// just 'y' and 'n'. The achievements need not follow the balance: 5 trophies count as one
// collected, and a best score of 0 still counts a drift.
const Operation kOperations[]{
    {"GoldCar",
     GOLD,
     -4000,
     "0123",
     {},
     [](auto& d, auto coded, auto) { return d.BuyCar(kGoldCar, coded); },
     [](AllGameData& all) {
         all.listSavedCarData.At(kGoldCar).unlocked = true;
         // Assigning the whole record also states that the other counters are still at their
         // defaults.
         all.achievementData = {.goldSpend = 4000, .carCount = 1};
     }},
    {"DiamondCar",
     DIAMOND,
     -200,
     "0423",
     {},
     [](auto& d, auto coded, auto) { return d.BuyCar(kDiamondCar, coded); },
     [](AllGameData& all) {
         all.listSavedCarData.At(kDiamondCar).unlocked = true;
         all.achievementData = {.diamondSpend = 200, .carCount = 1};
     }},
    {"Upgrade",
     GOLD,
     -300,
     "0123",
     {2},
     [](auto& d, auto coded, auto) { return d.UpgradeCar(kFirstCar, UpgradeCategory::SUSPENSION, coded); },
     [](AllGameData& all) {
         all.listSavedCarData.At(kFirstCar).suspensionLevel = 1;
         all.achievementData.goldSpend = 300;
     }},
    {"Tuneup",
     DIAMOND,
     -5,
     "0123",
     {17, 24},
     [](auto& d, auto coded, auto) {
         // Two sliders are changed, but the price of 5 diamonds is charged once, while each slider
         // reports its own daily task.
         d.SetTuneupCarData(TuneupSliderIndex::HANDLING_BIAS, 1);
         d.SetTuneupCarData(TuneupSliderIndex::COM_HEIGHT, -1);
         return d.ApplyTuneupCarConfig(kFirstCar, coded);
     },
     [](AllGameData& all) {
         all.listSavedCarData.At(kFirstCar).handlingBias = 1;
         all.listSavedCarData.At(kFirstCar).centerOfMassHeightOffset = -1;
         all.achievementData.diamondSpend = 5;
     }},
    {"Paint",
     GOLD,
     -750,
     "0123",
     {9},
     [](auto& d, auto coded, auto) {
         // Edits the temporary skin. The saved skin follows only when the purchase goes through.
         d.SetCarSkinData(CustomizeCategory::PAINT, PAINT_CALIPER, "00FF00FF");
         return d.ApplyCarSkinData(kFirstCar, CustomizeCategory::PAINT, PAINT_CALIPER, coded);
     },
     [](AllGameData& all) {
         all.listSavedCarSkinData.At(kFirstCar).caliperColor = "00FF00FF";
         all.achievementData.goldSpend = 750;
     }},
    {"Decal",
     GOLD,
     -450,
     "0123",
     {13},
     [](auto& d, auto coded, auto) {
         return d.ApplyCarSkinData(kFirstCar, CustomizeCategory::SKIN, SKIN_LOGO, coded);
     },
     [](AllGameData& all) { all.achievementData.goldSpend = 450; }},
    {"Track",
     GOLD,
     -4000,
     "0123",
     {},
     [](auto& d, auto coded, auto) { return d.BuyTrack(1, coded); },
     [](AllGameData& all) {
         all.listSavedMapData.At(MapName(1)).unlocked = true;
         all.achievementData.goldSpend = 4000;
     }},
    {"Gold",
     GOLD,
     900,
     "ynnn",
     {},
     [](auto& d, auto, auto yesNo) { return d.CalcPlayerGold(900, yesNo); },
     [](AllGameData& all) { all.achievementData.goldCollect = 900; }},
    {"Diamond",
     DIAMOND,
     2,
     "ynnn",
     {},
     [](auto& d, auto, auto yesNo) { return d.CalcPlayerDiamond(2, yesNo); },
     [](AllGameData& all) { all.achievementData.diamondCollect = 2; }},
    {"Trophy",
     TROPHY,
     5,
     "ynnn",
     {},
     [](auto& d, auto, auto yesNo) { return d.CalcPlayerTrophy(5, yesNo); },
     [](AllGameData& all) { all.achievementData.trophyCollect = 1; }},
    {"BestScore",
     BEST_SCORE,
     0,
     "ynnn",
     {},
     [](auto& d, auto, auto yesNo) { return d.CalcPlayerBestScore(0, MapName(0), kFirstCar, yesNo); },
     [](AllGameData& all) { all.achievementData.driftCount = 1; }},
};

class EachTransaction : public Transactions, public testing::WithParamInterface<Operation> {
protected:
    // The order must match the characters of `Operation::answers`.
    enum Answer { kDone, kRefused, kUnreachable, kSignedOut };

    /// The account begins with just enough.
    EachTransaction() { online.SetServerValue(op.balance, funds); }

    // `at(0)` throws if the callback was never called, so a silent transaction fails the test.
    char Attempt() { return Run(op.start(data, Coded(), YesNo())).at(0); }

    void ExpectNothingComesOf(const char* circumstance, Answer answer) {
        SCOPED_TRACE(circumstance);
        EXPECT_EQ(Attempt(), op.answers[answer]);
        EXPECT_TRUE(data.GetAllGameData() == before);
        // The balance read from the server must not be kept either: `before` still has the local
        // one, although the server holds `funds`.
        EXPECT_TRUE(OnDisk() == before);
        EXPECT_THAT(tasks, ElementsAre());
        EXPECT_EQ(car.stored, "");
    }

    void ExpectSuccess() {
        EXPECT_EQ(Attempt(), op.answers[kDone]);
        AllGameData expected = before;
        op.effect(expected);
        // The pointers stand in the order of `UserDataIndex`. A purchase leaves 4000 - 4000 = 0,
        // the gold reward 0 + 900 = 900.
        PlayerData& player = expected.playerData;
        *std::array{&player.bestScore, &player.gold, &player.diamond,
                    &player.trophy}[static_cast<int>(op.balance)] = funds + op.change;

        EXPECT_TRUE(data.GetAllGameData() == expected);
        EXPECT_TRUE(OnDisk() == expected);
        EXPECT_EQ(online.ServerValue(op.balance), funds + op.change);
        EXPECT_THAT(tasks, ElementsAreArray(op.tasks));
    }

    const Operation& op = GetParam();
    // The price for a purchase and 0 for a reward. It uses `op`, which therefore has to be
    // declared first.
    const int funds = std::max(0, -op.change);
    // Taken before the constructor's body runs, and so before any attempt.
    const AllGameData before = data.GetAllGameData();
};

TEST_P(EachTransaction, ChangesNothingUntilTheServerHasConfirmed) {
    online.isReachable = false;
    // Offline as well as unreachable, and the answer must be that the server is out of reach. Once
    // it is reachable again, the same state counts as not signed in.
    data.SetConnectionState(ConnectionState::OFFLINE);
    ExpectNothingComesOf("no network", kUnreachable);
    online.isReachable = true;
    ExpectNothingComesOf("not signed in", kSignedOut);
    data.SetConnectionState(ConnectionState::ONLINE);

    auto& secrets = online.game.App().Service<platform::ProtectedStorage>();
    secrets.Write(kPasswordSecret, "not the password");
    ExpectNothingComesOf("wrong password", kRefused);
    secrets.Write(kPasswordSecret, test::OnlineGame::kPassword);

    // Rewards need no funds, so they cannot be one short.
    if (funds > 0) {
        online.SetServerValue(op.balance, funds - 1);
        ExpectNothingComesOf("one short", kRefused);
        online.SetServerValue(op.balance, funds);
    }

    // The reply reports success, but its value is not a number.
    online.intercept = [](const HttpRequest&, const Send&) { return HttpReply("0\tplenty"); };
    ExpectNothingComesOf("unreadable balance", kRefused);
    // Answers the update without passing it on, so the balance on the server stays as it was.
    online.intercept = [](const HttpRequest& request, const Send& send) {
        return IsUpdate(request) ? "0\n" : send();
    };
    ExpectNothingComesOf("update not confirmed", kRefused);

    // The read succeeds and the server stops just before the update. That counts as refused,
    // whereas the next attempt already fails at the read and counts as unreachable. The second
    // check relies on the server still being down.
    online.intercept = [&](const HttpRequest& request, const Send& send) {
        if (IsUpdate(request)) online.StopServer();
        return send();
    };
    ExpectNothingComesOf("server dies between the read and the update", kRefused);
    ExpectNothingComesOf("server is down", kUnreachable);

    online.intercept = nullptr;
    online.StartServer();
    // After all these failures the same transaction must go through, so none of them may leave
    // anything that blocks it.
    ExpectSuccess();
}

TEST_P(EachTransaction, ALostAnswerIsSettledByReadingTheBalance) {
    // With a change of 0 the balance looks the same whether or not the update arrived, so a lost
    // update cannot be told from a done one.
    if (op.change != 0) {
        online.intercept = [](const HttpRequest& request, const Send& send) {
            return IsUpdate(request) ? std::nullopt : send();
        };
        ExpectNothingComesOf("the update was lost", kRefused);
    }
    // Here the server does carry out the update and only its reply is dropped. Reading the balance
    // again tells the two cases apart: after the gold car it is 0 if the update arrived and 4000
    // if not.
    online.intercept = [](const HttpRequest& request, const Send& send) {
        const HttpReply reply = send();
        return IsUpdate(request) ? std::nullopt : reply;
    };
    ExpectSuccess();
}

INSTANTIATE_TEST_SUITE_P(Nine, EachTransaction, testing::ValuesIn(kOperations),
                         testing::PrintToStringParamName());

TEST_F(Transactions, ATopLevelUpgradeIsRefusedOnlyAfterTheRead) {
    // Exactly the price of the five brake levels: 200 + 700 + 1300 + 2000 + 2800 = 7000. The sixth
    // attempt gets '4' for the top level although no gold is left.
    online.SetServerValue(GOLD, 7000);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Run(data.UpgradeCar(kFirstCar, UpgradeCategory::BRAKE, Coded())), i < 5 ? "0" : "4");
    EXPECT_EQ(online.ServerValue(GOLD), 0);
    EXPECT_EQ(data.GetCarCurrentLevelString(kFirstCar, UpgradeCategory::BRAKE), "MAX");

    online.StopServer();
    // With the server down the answer is '2', not '4', so the level is checked after the balance
    // has been read.
    EXPECT_EQ(Run(data.UpgradeCar(kFirstCar, UpgradeCategory::BRAKE, Coded())), "2");
}

TEST_F(Transactions, ThoseOnOneBalanceAllCountButASecondPurchaseIsIgnored) {
    Start(data.CalcPlayerGold(3000, YesNo()));
    Start(data.CalcPlayerGold(4000, YesNo()));
    Start(data.BuyTrack(1, Coded()));
    // Another purchase is under way, so this one is dropped without calling its callback. That
    // leaves four answers for five starts, and 3000 + 4000 - 4000 + 1 = 3001 gold.
    Start(data.BuyCar(kGoldCar, Coded()));
    Start(data.CalcPlayerGold(1, YesNo()));
    EXPECT_EQ(Finish(), "yy0y");
    EXPECT_EQ(online.ServerValue(GOLD), 3001);
}

TEST_F(Transactions, TheyOutliveTheirCallerWhoseCallbackAloneIsDropped) {
    Start(data.CalcPlayerGold(6000, YesNo()));
    Start(data.BuyCar(kGoldCar, Coded()));
    // Destroys the owner of both callbacks before either transaction has finished. They still
    // complete, but no answer arrives.
    screen->Object().Destroy();
    EXPECT_EQ(Finish(), "");
    EXPECT_TRUE(OnDisk().listSavedCarData.At(kGoldCar).unlocked);

    screen = &online.game.World().CreateObject("NextScreen").Add<Component>();
    // 6000 - 4000 leaves 2000 gold, too little for a track at 4000, which confirms that both
    // earlier transactions counted.
    EXPECT_EQ(Run(data.BuyTrack(1, Coded())), "1");
}

TEST_F(Transactions, WhatIsPaidForIsTheCopyAsItWasAtThePress) {
    // Enough for one decal at 450 gold and two tunings at 5 diamonds each.
    online.SetServerValue(GOLD, 450);
    online.SetServerValue(DIAMOND, 10);
    data.SetTuneupCarData(TuneupSliderIndex::AERO_BALANCE, 0.25f);
    // Raises the saved car's best score after the temporary copy was taken. Applying the tuning
    // must not bring the older score back with that copy.
    Run(data.CalcPlayerBestScore(777, MapName(0), kFirstCar, YesNo()));

    Start(data.ApplyTuneupCarConfig(kFirstCar, Coded()));
    // Turns to another car while the first payment is still under way. The payment must store the
    // first car's tuning and leave the new edits alone.
    data.SetTempTuneupCarData(kGoldCar);
    data.SetTuneupCarData(TuneupSliderIndex::BRAKE_ASSIST, 0);
    const CarData beingEdited = data.GetTempTuneupCarData();
    EXPECT_EQ(Finish(), "0");
    EXPECT_EQ(data.GetCarData(kFirstCar).aeroBalance, 0.25f);
    EXPECT_EQ(data.GetCarData(kFirstCar).bestScore, 777);
    EXPECT_EQ(data.GetTempTuneupCarData(), beingEdited);

    const CarSkinData paid = data.GetTempCarSkinData();
    Start(data.ApplyCarSkinData(kFirstCar, CustomizeCategory::SKIN, SKIN_STRIP, Coded()));
    data.SetTempCarSkinData(kGoldCar);
    // The new painting comes after the press, so the stored one must still be "flames".
    car.painting = "scribbles";
    EXPECT_EQ(Finish(), "0");
    EXPECT_EQ(data.GetCarSkinData(kFirstCar), paid);
    EXPECT_EQ(car.stored, "flames");

    Run(data.ApplyTuneupCarConfig(kGoldCar, Coded()));
    // One task for each of the three purchases, in the order they finished.
    EXPECT_THAT(tasks, ElementsAre(24, 11, 25));
}

TEST_F(Transactions, ASignOutMeanwhileKeepsThemOffTheFreshProgress) {
    Start(data.CalcPlayerGold(500, YesNo()));
    // One step gets the transaction under way, so the sign-out falls in the middle of it.
    online.game.Step();
    online.game.App().Service<platform::Preferences>().DeleteKey(kEmailPreference);
    data.ResetGameData();
    // The reward is reported as failed, and the fresh progress stays at 0 gold.
    EXPECT_EQ(Finish(), "n");
    EXPECT_EQ(data.GetPlayerGold(), "<sprite=11>0");
}

TEST_F(Transactions, BalancesStopAtTheirLimitAndTheBestScoreNeverFalls) {
    online.SetServerValue(GOLD, kMaxBalance - 1);
    // The two rewards add up to 4,000,000,000, more than an `int` holds. The balance stops at
    // `kMaxBalance`, while the collected total stops at the largest `int`.
    Run(data.CalcPlayerGold(2'000'000'000, YesNo()));
    Run(data.CalcPlayerGold(2'000'000'000, YesNo()));
    EXPECT_EQ(online.ServerValue(GOLD), kMaxBalance);
    EXPECT_EQ(data.GetAchievementData().goldCollect, std::numeric_limits<int>::max());

    online.SetServerValue(BEST_SCORE, 5000);
    // The player's best score is the sum of the best per track, and it never drops below the
    // server's value. 3000 stays under 5000; 3000 + 4000 gives 7000; 10 on track 0 does not
    // replace the 3000 there.
    for (const auto& [track, points, best] : {std::array{0, 3000, 5000}, {1, 4000, 7000}, {0, 10, 7000}}) {
        Run(data.CalcPlayerBestScore(points, MapName(track), kFirstCar, YesNo()));
        EXPECT_EQ(online.ServerValue(BEST_SCORE), best);
        EXPECT_EQ(data.GetAchievementData().bestScore, best);
    }
    // A car keeps its best single run, not the sum.
    EXPECT_EQ(data.GetCarData(kFirstCar).bestScore, 4000);
}

TEST_F(Transactions, FormsKeepTheOrderOfTheirFields) {
    using testing::Key;
    // Reading a balance sends no value. When updating, the value goes between the email and the
    // index.
    EXPECT_THAT(Helper::FormData(false, GOLD, 7), ElementsAre(Key("email"), Key("index"), Key("password")));
    EXPECT_THAT(Helper::FormData(true, GOLD, 7),
                ElementsAre(Key("email"), Key("value"), Key("index"), Key("password")));
}

TEST(AccountServerProtocol, OnlyASuccessWithANumberIsAValue) {
    // Space and a plus sign before the number, a line end after it and further fields are all
    // accepted.
    for (const char* body : {"0\t1500", "0\t +1500\r\n", "0\t1500\textra"})
        EXPECT_EQ(AccountServerProtocol::ParseValue(body), 1500);
    // The status has to be exactly "0", so "00" fails. The number must be whole, with one sign at
    // most, and must fit an `int`, which 99999999999 does not.
    for (const char* body : {"", "1", "0", "0\t", "1\t5", "00\t5", "0\t1.5", "0\t+-1", "0\t99999999999"}) {
        EXPECT_EQ(AccountServerProtocol::ParseValue(body), std::nullopt) << body;
    }
}

}  // namespace
}  // namespace game
