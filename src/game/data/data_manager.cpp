/*
 * Holds the player's progress for the rest of the game and sees that it reaches the save file.
 * `saveLoadManager` exists only from the first frame on, so saving, resetting and merging must not
 * be called earlier. From then on a routine looks at intervals whether a save is owed, and
 * quitting makes a last attempt.
 */
#include "game/data/data_manager.h"

#include "engine/scene/world.h"
#include "game/data/currency_text.h"
#include "game/data/save/save_load_manager.h"
#include "game/menus/daily_tasks.h"
#include "game/shell/game_config.h"
#include "game/shell/text_manager.h"
#include "platform/storage/file_system.h"

namespace game {
namespace {

constexpr int kDailyWatchLimit = 6;
constexpr float kCatchUpSeconds = 5;

}  // namespace

DataManager::DataManager() = default;

DataManager::~DataManager() = default;

void DataManager::SaveGame() {
    // A failure is logged, and `CatchUpOnSaves` takes it from there.
    std::ignore = saveLoadManager->Save(allGameData);
    hasUnsavedBests = false;
}

void DataManager::ResetGameData() { saveLoadManager->ResetGameData(); }

void DataManager::CheckVersioning(AllGameData datas) { saveLoadManager->CheckVersioning(std::move(datas)); }

std::string DataManager::GetPlayerGold() const { return GoldText(allGameData.playerData.gold); }

std::string DataManager::GetPlayerDiamond() const { return DiamondText(allGameData.playerData.diamond); }

std::string DataManager::GetPlayerTrophy() const { return TrophyText(allGameData.playerData.trophy); }

// Counts 0 to 5 allow another ad; at 6 the day's limit is reached.
bool DataManager::IsDailyWatchAvaible() const { return allGameData.playerData.dailyWatch < kDailyWatchLimit; }

void DataManager::SetPlayerDailyWatch(int value) {
    allGameData.playerData.dailyWatch = value;
    SaveGame();
}

std::string DataManager::GetTrackHelpScore(int index) {
    return MapProperties::Of(index).StarHelp(Text("track_help_popup_title"));
}

void DataManager::OnFirstFrame() {
    const auto& config = Service<GameConfig>();
    saveLoadManager = std::make_unique<SaveLoadManager>(
        Service<platform::FileSystem>(), config.dataDirectory, GetWorld().assets, config.version,
        [this](AllGameData data) { SetAllGameData(std::move(data)); });
    // Called only after the member is assigned, so whatever the callback above sets off already
    // finds `saveLoadManager` in place.
    saveLoadManager->Initialize();
    // Missions are marked wherever they are fulfilled, the daily panel there or not.
    onDailyTaskDone.Connect(*this, Helper::SetDailyTaskToCompleted);
    StartRoutine(CatchUpOnSaves());
}

void DataManager::OnQuit() {
    // The pointer is tested first because the game can quit before its first frame, and
    // `IsSaveOwed` dereferences it.
    if (saveLoadManager && IsSaveOwed()) SaveGame();
}

bool DataManager::IsSaveOwed() const { return hasUnsavedBests || saveLoadManager->IsBehind(); }

// Runs without end. A best score that was only marked as unsaved, or a save that failed, waits
// about five seconds at most for the next attempt; when nothing is owed, no file is written.
Routine DataManager::CatchUpOnSaves() {
    while (true) {
        co_await Seconds(kCatchUpSeconds);
        if (IsSaveOwed()) SaveGame();
    }
}

}  // namespace game
