#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "game/data/account/purchases.h"
#include "game/data/account/server_transaction.h"
#include "game/data/game_setup.h"
#include "game/data/rules/map_properties.h"
#include "game/data/rules/tuneup.h"
#include "game/data/shown_car.h"
#include "game/shell/singleton.h"

namespace game {

class SaveLoadManager;
class VehicleManager;

/// The player's progress and the current game set-up, for the whole run. It has the progress from its first
/// frame on. This is the front only: the rules are in `rules/`, the file in `save/`, the server in
/// `account/`.
///
/// References to records last until the progress is replaced, so never keep one past a frame. A car or a
/// track that does not exist throws `std::out_of_range`.
class DataManager final : public Singleton<DataManager> {
public:
    using PurchaseCallback = std::function<void(TransactionResultCode)>;
    using CreditCallback = std::function<void(bool)>;

    DataManager();
    ~DataManager() override;

    // The save file. A save that fails is tried again every few seconds, and at quit.

    void SaveGame();
    void ResetGameData();
    /// Installs and saves progress from elsewhere, merged into the tables of a newer version.
    void CheckVersioning(AllGameData datas);
    void SetAllGameData(AllGameData datas) { allGameData = std::move(datas); }
    const AllGameData& GetAllGameData() const { return allGameData; }

    // The set-up, which is never saved.

    void SetGameMode(GameMode mode) { gameMode = mode; }
    GameMode GetGameMode() const { return gameMode; }
    void SetGameState(GameState state) { gameState = state; }
    GameState GetGameState() const { return gameState; }
    void SetMapMode(MapMode mode) { mapMode = mode; }
    MapMode GetMapMode() const { return mapMode; }
    void SetMapIndex(int index) { mapIndex = index; }
    int GetMapIndex() const { return mapIndex; }
    std::string GetMapName() const { return MapName(mapIndex); }
    void SetConnectionState(ConnectionState state) { connectionState = state; }
    bool IsUserLogin() const { return connectionState == ConnectionState::ONLINE; }

    // The player. Balances come as markup; the setters do not save.

    PlayerData& GetPlayerData() { return allGameData.playerData; }
    AchievementData& GetAchievementData() { return allGameData.achievementData; }
    /// As the player wrote it: escape it before it goes into markup.
    std::string GetPlayerName() const { return allGameData.playerData.name; }
    std::string GetPlayerBestScore() const { return std::to_string(allGameData.playerData.bestScore); }
    std::string GetPlayerGold() const;
    std::string GetPlayerDiamond() const;
    std::string GetPlayerTrophy() const;
    void SetPlayerName(std::string name) { GetPlayerData().name = std::move(name); }
    void SetPlayerBestScore(int value) { GetPlayerData().bestScore = value; }
    void SetPlayerGold(int value) { GetPlayerData().gold = value; }
    void SetPlayerDiamond(int value) { GetPlayerData().diamond = value; }
    void SetPlayerTrophy(int value) { GetPlayerData().trophy = value; }

    // Today's rewarded ads. Both changes save.

    bool IsDailyWatchAvaible() const;
    void CalcPlayerDailyWatch() { SetPlayerDailyWatch(GetPlayerData().dailyWatch + 1); }
    void SetPlayerDailyWatch(int value);

    // Tracks. Without an index, the chosen one is meant.

    MapData& GetMapData(int index) { return allGameData.listSavedMapData.At(MapName(index)); }
    int GetPlayerMapBestScore() const { return allGameData.listSavedMapData.At(GetMapName()).bestScore; }
    float GetMapRaceTime() const { return MapProperties::Of(mapIndex).raceTime; }
    int GetMapRaceLap() const { return MapProperties::Of(mapIndex).raceLap; }
    float GetMapRaceFlagTime() const { return MapProperties::Of(mapIndex).raceFlagTime; }
    int GetMapRaceFlag() const { return MapProperties::Of(mapIndex).raceFlag; }
    int GetMapStarCount() const { return CalculateStar(mapIndex, GetPlayerMapBestScore()); }
    static int CalculateStar(int index, int driftPoint) { return MapProperties::Of(index).Stars(driftPoint); }
    static std::string GetTrackHelpScore(int index);
    int GetTotalStar() const { return TotalStars(allGameData); }
    int GetTotalScore() const { return TotalScore(allGameData); }

    // Cars. The current one is the garage's.

    CarData GetCarData(std::string_view carName) const { return allGameData.listSavedCarData.At(carName); }
    CarSkinData GetCarSkinData(std::string_view carName) const {
        return allGameData.listSavedCarSkinData.At(carName);
    }
    SceneObject* GetCurrentVehicleObject() const { return garage ? garage->Object() : nullptr; }
    VehicleManager* GetCurrentVehicleManager() const { return garage ? garage->Rig() : nullptr; }
    std::string GetCurrentVehicleName() const { return garage ? garage->Name() : ""; }
    int GetCurrentVehicleIndex() const { return garage ? garage->Index() : 0; }
    bool IsCarUnlocked() const { return CurrentCar().unlocked; }
    float GetCurrentCarWeight(bool isForSlider) const;
    float GetCurrentCarTopSpeed(bool isForSlider) const;
    float GetCurrentCarAcceleration(bool isForSlider) const;
    float GetCurrentCarHandling(bool isForSlider) const;
    float GetCurrentCarBrake(bool isForSlider) const;
    float GetCurrentCarBestScore() const { return CurrentCar().bestScore; }
    std::string GetCurrentCarPriceTag() const;

    int GetCarNextLevelPriceValue(std::string_view carName, UpgradeCategory index) const;
    std::string GetCarNextLevelPriceString(std::string_view carName, UpgradeCategory index) const;
    std::string GetCarCurrentLevelString(std::string_view carName, UpgradeCategory index) const;
    float GetCarCurrentLevelSlider(std::string_view carName, UpgradeCategory index) const;

    // The copy that the tune-up screen edits.

    /// From the saved record, or the one a purchase under way is about to save.
    void SetTempTuneupCarData(std::string_view carName);
    CarData GetTempTuneupCarData() const { return carData; }
    void SetTuneupCarData(TuneupSliderIndex index, float value);
    /// From the saved record, not from the copy.
    std::optional<SliderRange> GetSliderTuneupCarData(std::string_view carName,
                                                      TuneupSliderIndex index) const;

    // The copy that the garage's editors edit.

    /// From the saved look, or the one a purchase under way is about to save.
    void SetTempCarSkinData(std::string_view carName);
    CarSkinData GetTempCarSkinData() const { return carSkinData; }
    void SetCarSkinData(CustomizeCategory index, int subIndex, std::string value);
    void SetCarSkinData(CustomizeCategory index, int subIndex, float value);
    std::string GetTempCarSkinColorData(int subIndex) const;
    SliderRange GetTempCarSkinGlossTintData(int subIndex) const;
    SliderRange GetTempCarSkinRimData(int subIndex) const;
    /// -1 for a part that is no slot.
    int GetTempCarSkinSlotData(int subIndex) const;
    SliderRange GetTempCarSkinNeonData(int subIndex) const;
    std::string GetTempCarSkinNeonColorData() const { return carSkinData.neonColor; }
    SliderRange GetTempCarSkinSpoilerData() const;
    /// Chooses the decal slot to paint on; nothing is saved.
    void TempSetCarVinylTexture(const std::string& carName, int tempSkinIndex);
    /// Chooses a decal or livery slot and saves the copy. It is free, but needs a signed-in player.
    void SetCarSkinTexture(std::string_view carName, int subIndex, int tempSkinIndex);

    // Transactions. Start the routine on the caller's own component: if that goes, the transaction still runs
    // to its end and only the callback is dropped. Nothing changes here until the server has confirmed.
    // A purchase asked for while another runs ends without a callback.

    Routine BuyCar(std::string_view carName, PurchaseCallback callback);
    Routine UpgradeCar(std::string_view carName, UpgradeCategory index, PurchaseCallback callback);
    Routine ApplyTuneupCarConfig(const std::string& carName, PurchaseCallback callback);
    Routine ApplyCarSkinData(const std::string& carName, CustomizeCategory index, int subIndex,
                             PurchaseCallback callback);
    Routine BuyTrack(int index, PurchaseCallback callback);

    Routine CalcPlayerGold(int value, CreditCallback callback);
    Routine CalcPlayerDiamond(int value, CreditCallback callback);
    Routine CalcPlayerTrophy(int value, CreditCallback callback);
    /// Raises the track's and the car's best whatever becomes of the rest. They reach the file within seconds
    /// even for a guest, who has no transaction to save them.
    Routine CalcPlayerBestScore(int value, std::string mapName, std::string carName, CreditCallback callback);

    bool HasTransactionsUnderWay() const { return !transactions.IsIdle(); }

    Ref<ShownCar> garage;
    /// With a daily task's number, when a confirmed purchase has fulfilled it.
    engine::Signal<int> onDailyTaskDone;

private:
    void OnFirstFrame() override;
    void OnQuit() override;

    bool IsSaveOwed() const;
    Routine CatchUpOnSaves();
    const CarData& CurrentCar() const { return allGameData.listSavedCarData.At(GetCurrentVehicleName()); }

    /// Runs `work` on this manager, handing it a callback that works for as long as the returned routine
    /// lives.
    template <class Callback, class Work>
    Routine Detach(Callback callback, Work work);
    Routine Buy(Purchase purchase, PurchaseCallback callback);
    Routine RunPurchase(Purchase purchase, PurchaseCallback callback);
    Routine Credit(UserDataIndex index, int amount, CreditCallback callback);
    Routine RunCredit(UserDataIndex index, int amount, CreditCallback callback);

    AllGameData allGameData;
    std::unique_ptr<SaveLoadManager> saveLoadManager;
    bool hasUnsavedBests = false;
    CarData carData;
    CarSkinData carSkinData;
    std::set<int> tuneUpList;  ///< The daily tasks of the groups edited since the last paid tune-up.

    GameMode gameMode = GameMode::SINGLEPLAYER;
    GameState gameState = GameState::GARAGE;
    ConnectionState connectionState = ConnectionState::OFFLINE;
    MapMode mapMode = MapMode::TIME_LAP;
    int mapIndex = 0;

    TransactionQueue transactions;
    bool inProgress = false;  ///< A purchase is under way.
    /// That purchase, for as long as it runs.
    const Purchase* purchaseUnderWay = nullptr;
};

}  // namespace game
