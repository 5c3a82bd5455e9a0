#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "game/data/game_setup.h"
#include "game/prelude.h"
#include "game/race/race_plan.h"
#include "game/shell/scene_lookup.h"

namespace game {

class CarController;
class Checkpoint;
class SpawnFlag;
class EndPanel;
class RaceHud;
class RaceRoom;

/// The race: reads the set-up, opens the room, spawns the player's car, counts down, runs the clock and the
/// heads-up display, and shows the end panel when the car's race is over. One per race scene.
///
/// Fields: `gameManagerUIObj`, the race interface; `carStartTrans`, the start slots (slot 0 serves single
/// player; online, actor n takes slot n - 1). Without them it takes `StartSlots/slot_0..3`, which a track
/// builds only as it is created.
class GameManager final : public Component {
public:
    GameManager();
    ~GameManager() override;

    /// The race scene's manager, or null outside races.
    static GameManager* Instance();

    void SetGameState(GameState state) { gameState = state; }
    GameState GetGameState() const { return gameState; }
    MapMode GetMapMode() const { return mapMode; }
    GameMode GetGameMode() const { return gameMode; }
    bool IsGameTimesup() const { return !(raceTime > 0); }
    float GetRaceTime() const { return raceTime; }
    /// `isSet` sets the clock to `value` seconds, otherwise adds them. The clock's labels pop.
    void SetRaceTime(bool isSet, float value);
    void SetLapCount(int lapCount);

    /// Leaves the room and fades to the scene. `isLoadAds` first shows a rewarded ad that pays nothing.
    void LoadToScene(std::string name, bool isLoadAds);
    void ResetCarPosition();
    void ToogleRecording(bool isRec);
    void TooglePlayback(bool isPlay);
    /// The replay's camera moves on to its next mode.
    void SetCameraMode();
    /// Shows a rewarded ad whose prize is the race's gold once more.
    void DoubleGoldPrize();
    /// The ad has paid: the race's gold is credited a second time.
    void SetDoubleReward();

    CarController* LocalCar() const;
    /// The course's first gate and first flag node, found once at the race's start, hidden or not.
    Checkpoint* FirstCheckpoint() const { return firstCheckpoint.Get(); }
    SpawnFlag* FirstFlag() const { return firstFlag.Get(); }
    const std::vector<Ref<CarController>>& Cars() const { return listCarControllers; }
    /// The countdown's whole seconds left.
    int Countdown() const { return static_cast<int>(startTimestamp); }
    int LoadedPlayers() const { return loadedPlayers; }
    bool HasPaidDoubleGold() const { return hasPaidDoubleGold; }
    /// An ad covers the race, which stands still meanwhile.
    bool IsPaused() const { return isPausedForAd; }
    RaceRoom& Room() const { return *room; }
    const ByName<engine::Label>& Labels() const { return textGameManagerDict; }
    const ByName<engine::Button>& Buttons() const { return buttonGameManagerDict; }
    SceneObject& UI() const { return *gameManagerUIObj; }

    /// What this race is played by, set up at its first frame.
    const RacePlan& Plan() const { return plan; }
    bool IsOnline() const { return gameMode == GameMode::MULTIPLAYER; }

    // The race calls, which every client of the room receives.
    /// Counts each player once, however often it reports.
    void CheckPlayerLoaded(int actor);
    void StartCountdown(double startTime);
    /// The room is gone: the race goes on alone, and its end panel and control panel lead back to the menu.
    void OnRoomLost();

    /// Counts one of the end panel's totals up from 0 over a second, then calls back with true.
    Routine CountScoreRoutine(int index, int target, std::function<void(bool)> callback);

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;

    void SpawnCar(int slot);
    void CheckStart();
    void StartRace();
    void RunClock();
    /// While an ad covers the screen the race stands still.
    bool HoldForAd();
    Routine CountdownRoutine();
    Routine GoMessage();
    void PopLabel(std::string_view name);
    void OpenEndPanel();
    void StartCount(int index);

    static inline Ref<GameManager> instance;

    Ref<SceneObject> gameManagerUIObj;
    std::vector<Ref<SceneObject>> carStartTrans;
    float raceTime = 0;
    int loadedPlayers = 0;
    std::vector<int> loadedActors;
    RacePlan plan;
    double startTimestamp = 0;
    bool isCountdownOver = false;
    bool hasPaidDoubleGold = false;
    bool isPausedForAd = false;
    std::vector<std::pair<Vec3, Vec3>> heldMotion;  ///< Each car's velocities while an ad covers the race.
    bool isEndPanelOpen = false;
    GameMode gameMode = GameMode::SINGLEPLAYER;
    GameState gameState = GameState::PRE_START;
    MapMode mapMode = MapMode::TIME_LAP;

    Ref<Checkpoint> firstCheckpoint;
    Ref<SpawnFlag> firstFlag;
    Ref<CarController> localCarController;
    std::vector<Ref<CarController>> listCarControllers;
    ByName<engine::Label> textGameManagerDict;
    ByName<engine::Button> buttonGameManagerDict;
    ByName<engine::Slider> sliderGameManagerDict;
    std::unique_ptr<RaceRoom> room;
    std::unique_ptr<RaceHud> hud;
    std::unique_ptr<EndPanel> endPanel;
};

}  // namespace game
