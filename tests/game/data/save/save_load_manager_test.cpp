/*
 * Tests how progress survives restarts, version changes, damaged files and failing system calls.
 * The fixture plays one installation: a temporary directory, a file system that can fail on
 * demand, and a manager that `Start` replaces to imitate a restart. What the manager loads arrives
 * in `live` through its callback, and `SaveGold` sends it back. Gold serves as the marker that
 * tells which save was loaded: 0 for fresh data, 1 for the previous save, 2 for the current one
 * and 3 or 9 for a later one.
 */
#include "game/data/save/save_load_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/data/save/sample_save.h"
#include "game/data/save/save_game_file.h"
#include "support/faulty_file_system.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using testing::AnyOf;
using testing::Contains;
using testing::HasSubstr;

const std::string kSave = "SaveData/qel_data.sav";
const std::string kCar = "bmw_coupe_e30";

class SaveLoad : public testing::Test {
protected:
    void Start(const std::string& version = "1.0") {
        // Replaces the manager, so nothing it kept in memory carries over and the new one depends
        // on the files alone.
        manager.emplace(files, dir.Path(), assets, version,
                        [this](AllGameData data) { live = std::move(data); });
        manager->Initialize();
    }

    int GoldAfterRestart() {
        // The fault is lifted first, so the result shows what the faulty run left on the disk and
        // not a new failure.
        files.Mend();
        Start();
        return live.playerData.gold;
    }

    bool SaveGold(int gold) {
        live.playerData.gold = gold;
        return manager->Save(live);
    }

    /// Leaves 2 gold in the save and 1 in the previous save.
    void StartWithHistory() {
        files.Mend();
        std::filesystem::remove_all(dir / "SaveData");
        Start();
        // The second save turns the first into the previous one.
        ASSERT_TRUE(SaveGold(1) && SaveGold(2));
    }

    /// Runs `scenario(withFault)` once for each system call of the step that it passes to `withFault`. The
    /// call fails alone, and then with all later ones, as in a kill.
    template <class Scenario>
    void ForEachFault(const Scenario& scenario) {
        // Runs all calls with a single failure first, then all calls again with a lasting one.
        for (const auto fail : {&test::FaultyFileSystem::FailCall, &test::FaultyFileSystem::FailFromCall}) {
            bool reached = true;
            // Goes on until the step needs fewer calls than `call`. With a step of 7 calls, passes
            // 1 to 7 each fail at another call, and the eighth runs without a fault and ends the
            // loop. A scenario has to use `withFault`, as otherwise `reached` stays true.
            for (int call = 1; reached; ++call) {
                SCOPED_TRACE(call);
                StartWithHistory();
                scenario([&](const auto& step) {
                    (files.*fail)(call);
                    step();
                    // Has to be read before `Mend`, while the fault is still in place.
                    reached = files.HasFailed();
                    files.Mend();
                });
            }
        }
    }

    // Reads directly from the disk and not through `files`, so an armed fault does not disturb the
    // check.
    std::optional<std::string> File(const std::string& name) const { return engine::ReadFile(dir / name); }

    test::TempDir dir;
    test::FaultyFileSystem files;
    test::LogCapture log;
    engine::Assets assets;
    AllGameData live;
    // Declared last and therefore destroyed first, before the directory, file system and assets it
    // was given.
    std::optional<SaveLoadManager> manager;
};

TEST_F(SaveLoad, FirstStartWritesFreshDataThatNeedsNoRepair) {
    Start();
    EXPECT_EQ(live.playerData, PlayerData{.version = "1.0"});
    EXPECT_EQ(live.listSavedCarSkinData.size(), 20U);
    const auto written = File(kSave);
    EXPECT_EQ(ReadSaveGame(written.value()), live);
    // A second start must find nothing to merge or repair: the file stays the same to the byte and
    // the log stays empty.
    Start();
    EXPECT_EQ(File(kSave), written);
    EXPECT_THAT(log.Take(), testing::IsEmpty());
}

TEST_F(SaveLoad, MergesByVersion) {
    struct Case {
        const char* saved;
        const char* application;
        bool update;
        bool retuned;
    };
    Start();
    const AllGameData fresh = live;
    // Versions compare as decimal numbers: "1.10" is 1.1 and so older than "1.9", which makes the
    // last two cases come out as they do. The retuning belongs to version 0.5 alone, so going from
    // 0.4 to 0.6 does not apply it.
    for (const Case& c : {Case{"0.4", "0.4", false, false}, Case{"0.4", "0.5", true, true},
                          Case{"0.5", "0.5", false, false}, Case{"0.4", "0.6", true, false},
                          Case{"1.10", "1.9", true, false}, Case{"1.9", "1.10", false, false}}) {
        SCOPED_TRACE(std::string(c.saved) + " to " + c.application);
        AllGameData saved = test::SampleSaveData();
        saved.playerData.version = c.saved;
        // A track that the game's own tables do not have.
        saved.listSavedMapData.Add("retired", {.name = "retired"});
        dir.Write(kSave, WriteSaveGame(saved));
        Start(c.application);

        if (c.update) saved.playerData.version = c.application;
        CarData car = saved.listSavedCarData.At(kCar);
        if (c.retuned) std::tie(car.maxDriveSlip, car.forceCurveShape) = std::pair(15.f, 0.3f);
        EXPECT_EQ(live.playerData, saved.playerData);
        EXPECT_EQ(live.achievementData, saved.achievementData);
        EXPECT_EQ(live.listSavedCarData.At(kCar), car);
        EXPECT_EQ(live.listSavedCarSkinData.At(kCar), saved.listSavedCarSkinData.At(kCar));
        EXPECT_EQ(live.listSavedMapData.At(MapName(2)), saved.listSavedMapData.At(MapName(2)));
        // The sample lacks this car, so it has to be filled in from the fresh data.
        EXPECT_EQ(live.listSavedCarData.At("koenigsegg_agera"),
                  fresh.listSavedCarData.At("koenigsegg_agera"));
        // Ten tracks come from the tables. The retired one is dropped by an update and otherwise
        // kept as the eleventh.
        EXPECT_EQ(live.listSavedMapData.size(), c.update ? 10U : 11U);
        EXPECT_EQ(ReadSaveGame(File(kSave).value()), live);
    }
}

TEST_F(SaveLoad, ABadVersionOrAssetChangesNothing) {
    StartWithHistory();
    AllGameData cloud;
    cloud.playerData.version = "new";
    EXPECT_THROW(manager->CheckVersioning(cloud), SaveGameError);

    // Two blank records cannot stand for the track table, so building fresh data from it must
    // fail.
    dir.Write("assets/Datas/MapData.json", nlohmann::json(std::vector<MapData>(2)).dump());
    assets = assets.OverlaidWith(dir / "assets");
    EXPECT_THROW(Start(), std::invalid_argument);
    // The manager still exists after the failed start, and its reset must fail before it touches
    // the progress or the file.
    EXPECT_THROW(manager->ResetGameData(), std::invalid_argument);
    EXPECT_EQ(live.playerData.gold, 2);
    EXPECT_EQ(ReadSaveGame(File(kSave).value()), live);
}

TEST_F(SaveLoad, AFaultInASaveLeavesTheOldOrTheNewProgress) {
    ForEachFault([&](const auto& withFault) {
        bool saved = false;
        withFault([&] { saved = SaveGold(3); });
        EXPECT_EQ(manager->IsBehind(), !saved);
        // A save reported as done must be there after the restart. One reported as failed may
        // still have reached the disk, so 3 is allowed beside 2, but falling back to 1 or 0 is
        // not.
        EXPECT_THAT(GoldAfterRestart(), AnyOf(3, saved ? 3 : 2));
    });
}

TEST_F(SaveLoad, AFullDiskKeepsTheOldProgressUntilARetrySucceeds) {
    StartWithHistory();
    const auto before = File(kSave);
    // Less space than a save takes.
    files.freeBytes = 5000;
    EXPECT_FALSE(SaveGold(3));
    EXPECT_THAT(log.Take(), Contains(HasSubstr("No space")));
    EXPECT_EQ(File(kSave), before);
    files.Mend();
    EXPECT_TRUE(SaveGold(3));
    EXPECT_FALSE(manager->IsBehind());
    EXPECT_EQ(GoldAfterRestart(), 3);
}

TEST_F(SaveLoad, UnreadableSavesAreAllKeptAndTheGameGoesOn) {
    StartWithHistory();
    dir.Write(kSave, "");
    // An empty file counts as damaged, so the previous save with 1 gold steps in.
    EXPECT_EQ(GoldAfterRestart(), 1);
    EXPECT_THAT(log.Take(), Contains(HasSubstr("ends too early")));

    // One byte over the size limit.
    const std::string huge(kMaxSaveGameBytes + 1, 'x');
    dir.Write(kSave, huge);
    dir.Write(kSave + ".previous", "damaged");
    EXPECT_EQ(GoldAfterRestart(), 0);
    // Set-aside files are numbered and do not replace each other: the empty save keeps number 1
    // and the huge one gets 2. The previous save has a numbering of its own.
    EXPECT_EQ(File(kSave + ".unreadable-1"), "");
    EXPECT_TRUE(File(kSave + ".unreadable-2") == huge);
    EXPECT_EQ(File(kSave + ".previous.unreadable-1"), "damaged");
}

TEST_F(SaveLoad, AFaultDuringRecoveryLosesNeitherFile) {
    ForEachFault([&](const auto& withFault) {
        dir.Write(kSave, "damaged");
        withFault([&] { Start(); });
        EXPECT_EQ(GoldAfterRestart(), 1);
        // Whichever call failed, the damaged file must end up set aside with its contents whole.
        EXPECT_EQ(File(kSave + ".unreadable-1"), "damaged");
    });
}

TEST_F(SaveLoad, ASaveThatTheDiskWithholdsIsNotLost) {
    StartWithHistory();
    files.FailCall(1);
    Start();
    // One failing call must not make the manager fall back to the previous save, which would give
    // 1.
    EXPECT_EQ(live.playerData.gold, 2);

    files.FailFromCall(1);
    Start();
    // A start that could not read anything must not have written fresh data over the save.
    EXPECT_EQ(GoldAfterRestart(), 2);

    const auto withheld = File(kSave);
    files.FailFromCall(1);
    Start();
    files.Mend();
    // This session began without the progress on the disk. Its first save must therefore set the
    // unread file aside and not overwrite it.
    EXPECT_TRUE(SaveGold(9));
    EXPECT_EQ(File(kSave + ".unreadable-1"), withheld);
}

TEST_F(SaveLoad, ProgressFromBeforeAResetNeverComesBack) {
    ForEachFault([&](const auto& withFault) {
        withFault([&] { manager->ResetGameData(); });
        // A reset that could not be written leaves the manager behind, and the next save has to
        // complete it.
        if (manager->IsBehind()) {
            EXPECT_TRUE(manager->Save(live));
        }
        // Damaging the save forces the next start to look at the previous one, which must no
        // longer hold the gold from before the reset.
        dir.Write(kSave, "damaged");
        EXPECT_EQ(GoldAfterRestart(), 0);
    });
}

TEST_F(SaveLoad, DeletingTheSaveStartsAfresh) {
    StartWithHistory();
    std::filesystem::remove(dir / kSave);
    // The previous save still holds 1 gold, but it replaces only a damaged save, not a deleted
    // one.
    EXPECT_EQ(GoldAfterRestart(), 0);
}

}  // namespace
}  // namespace game
