/*
 * Checks what the game's data manager keeps from one run to the next. Each test starts the game
 * through a shared fixture whose data directory stays the same, acts on the manager, then either
 * launches again or reads the save file itself. The second way shows what was really written, not
 * what the manager holds in memory.
 */
#include "game/data/data_manager.h"

#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "game/data/save/save_game_file.h"
#include "game/shell/car_names.h"
#include "playtest/player.h"
#include "support/faulty_file_system.h"
#include "support/test_game.h"

namespace game {
namespace {

const std::string kFirstCar(Helper::CarNames.front());

/// Several runs of the game on one data directory.
class DataStore : public testing::Test {
protected:
    DataManager& Launch() {
        game.reset();
        game.emplace([this](app::ApplicationSetup& setup) {
            setup.settings.game.dataDirectory = directory.Path();
            setup.device.files = files;
        });
        return *DataManager::Instance();
    }

    AllGameData OnDisk() const {
        return ReadSaveGame(engine::ReadFile(directory / "SaveData/qel_data.sav").value());
    }

    // Declared before the game so that it is destroyed after it: the running game still has its
    // directory while it shuts down.
    test::TempDir directory;
    // Shared by all launches of a test, so a fault set here lasts until it is mended.
    std::shared_ptr<test::FaultyFileSystem> files = std::make_shared<test::FaultyFileSystem>();
    std::optional<test::TestGame> game;
};

TEST_F(DataStore, OnlyASaveOutlastsTheRun) {
    DataManager& first = Launch();
    EXPECT_EQ(first.GetPlayerData(), PlayerData{.version = "1.0"});
    first.SetPlayerDailyWatch(5);
    EXPECT_TRUE(first.IsDailyWatchAvaible());
    first.CalcPlayerDailyWatch();
    // Setting the gold does not by itself keep it: the 100 here is 0 in the next run.
    first.SetPlayerGold(100);
    EXPECT_EQ(first.GetPlayerGold(), "<sprite=11>100");

    DataManager& second = Launch();
    EXPECT_FALSE(second.IsDailyWatchAvaible());
    EXPECT_EQ(second.GetPlayerData().gold, 0);
}

TEST_F(DataStore, AGuestKeepsTheirBestScores) {
    DataManager& first = Launch();
    // For a guest the callback gets false, yet the score must still be there after a relaunch.
    first.StartRoutine(
        first.CalcPlayerBestScore(12000, MapName(1), kFirstCar, [](bool done) { EXPECT_FALSE(done); }));

    DataManager& second = Launch();
    second.SetMapIndex(1);
    EXPECT_EQ(second.GetPlayerMapBestScore(), 12000);
    EXPECT_EQ(second.GetMapStarCount(), 2);
}

TEST_F(DataStore, ASaveThatFailedIsMadeGoodOnceThereIsRoom) {
    DataManager& data = Launch();
    files->freeBytes = 100;
    data.SetPlayerDailyWatch(3);
    game->Run(6);
    EXPECT_EQ(OnDisk().playerData.dailyWatch, 0);

    // Nothing is set again after this, so the 3 can reach the disk only if the game retries the
    // failed save by itself.
    files->Mend();
    game->Run(6);
    EXPECT_EQ(OnDisk().playerData.dailyWatch, 3);
}

TEST_F(DataStore, ChoosingASlotIsFreeButNeedsAnAccount) {
    DataManager& data = Launch();
    data.SetTempCarSkinData(kFirstCar);
    data.SetCarSkinTexture(kFirstCar, SKIN_LIVERY_SLOT, 4);
    playtest::Player(game->App()).ExpectToast("message_login_first");
    EXPECT_EQ(data.GetTempCarSkinSlotData(SKIN_LIVERY_SLOT), 0);

    data.SetConnectionState(ConnectionState::ONLINE);
    // No frame runs before the file is read, so the choice must be on disk when this call returns.
    data.SetCarSkinTexture(kFirstCar, SKIN_LIVERY_SLOT, 4);
    EXPECT_EQ(OnDisk().listSavedCarSkinData.At(kFirstCar).liverySlotIndex, 4);
}

TEST_F(DataStore, TheBuiltInServerKeepsItsAccountsAndQuittingWaitsForIt) {
    const auto signIn = [&] {
        const platform::Form form{
            {"username", "night_runner"}, {"password", "long enough"}, {"email", "a@example.com"}};
        game->App().Service<platform::HttpClient>().Send({Helper::URL_REGISTER.Url(), form}).wait();
        game->App().Service<platform::Preferences>().SetString(kEmailPreference, "a@example.com");
        game->App().Service<platform::ProtectedStorage>().Write(kPasswordSecret, "long enough");
    };

    for (int run = 1; run <= 2; ++run) {
        DataManager& data = Launch();
        if (run == 1) signIn();
        data.SetConnectionState(ConnectionState::ONLINE);
        // Clears the local gold, so the second run can reach 1400 only if the server kept the 700
        // from the first.
        data.SetPlayerGold(0);
        data.StartRoutine(data.CalcPlayerGold(700, {}));

        engine::SteadyClock clock;
        // Quitting is requested while the gold request may still be unanswered; its result must be
        // saved before Run returns.
        game->World().RequestQuit();
        game->App().Run(clock);
        EXPECT_EQ(OnDisk().playerData.gold, 700 * run);
    }
}

}  // namespace
}  // namespace game
