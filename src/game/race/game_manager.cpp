/*
 * Runs a race from scene load to end panel. OnCreate gathers the interface and wires the buttons,
 * and OnFirstFrame picks the plan, joins or opens a room and spawns the player's car. From then on
 * OnFrame steps by gameState: the host waits for the players, a countdown routine sets a flag,
 * StartRace collects the cars, and the finish opens the panel with its chain of counts. raceTime
 * serves first as the waiting time and then as the race's clock. While an ad shows, OnFrame stops
 * before the clock and the states.
 */
#include "game/race/game_manager.h"

#include <algorithm>
#include <tuple>

#include "engine/core/easing.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/text/markup.h"
#include "engine/scene/world.h"
#include "game/data/data_manager.h"
#include "game/data/rules/map_properties.h"
#include "game/menus/admob_manager.h"
#include "game/menus/setting_manager.h"
#include "game/race/car_controller.h"
#include "game/race/count_up.h"
#include "game/race/course_markers.h"
#include "game/race/end_panel.h"
#include "game/race/race_hud.h"
#include "game/race/race_room.h"
#include "game/race/race_start.h"
#include "game/race/race_text.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/animate.h"
#include "game/shell/car_names.h"
#include "game/shell/message_manager.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"
#include "platform/storage/preferences.h"

namespace game {
namespace {

// A car stands this far back from its slot: for a slot at the origin facing +Z, at (0, 0, -2).
constexpr float kSpawnBehindSlot = 2;
constexpr int kOnlineTrack = 0;  ///< Metres behind the slot, along its forward.

/// Hidden ones too, in this scene or those that outlive it.
SceneObject* FindInScene(std::string_view name) {
    return engine::World::Current()->Search([&](const SceneObject& object) { return object.Name() == name; });
}

void PlaySound(SFXIndex index) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFXSound(index);
}

}  // namespace

GameManager::GameManager() = default;
// Defined here, where RaceHud, EndPanel and RaceRoom are complete types, as destroying the unique
// pointers to them requires.
GameManager::~GameManager() = default;

GameManager* GameManager::Instance() { return instance.Get(); }

CarController* GameManager::LocalCar() const { return localCarController.Get(); }

void GameManager::Load(SceneFields& fields) {
    fields.RequireLink("gameManagerUIObj", gameManagerUIObj);
    fields.Link("carStartTrans", carStartTrans);
}

void GameManager::OnCreate() {
    if (instance && instance.Get() != this) {
        Object().Destroy();
    } else {
        instance = this;
    }
    SceneObject& ui = *gameManagerUIObj;
    // The three dictionaries are filled before the HUD and the panel are built, since both are
    // handed them.
    textGameManagerDict = Helper::FindTComponentsInChildren<engine::Label>(ui);
    buttonGameManagerDict = Helper::FindTComponentsInChildren<engine::Button>(ui);
    sliderGameManagerDict = Helper::FindTComponentsInChildren<engine::Slider>(ui);
    hud = std::make_unique<RaceHud>(ui, textGameManagerDict);
    endPanel = std::make_unique<EndPanel>(*this, ui, textGameManagerDict, buttonGameManagerDict);
    room = std::make_unique<RaceRoom>(*this);
    // The callback is static and may outlive this object, so it looks up the current race on each
    // call instead of capturing `this`. The false makes SetRaceTime add the seconds to the clock.
    SpawnFlag::addRaceTime = [](float seconds) {
        if (GameManager* race = Instance()) race->SetRaceTime(false, seconds);
    };

    const auto on = [this](std::string_view name, auto action) {
        buttonGameManagerDict[name].onClick.Connect(*this, action);
    };
    on("endgame_garage_button", [this] { LoadToScene(std::string(kMainMenuScene), false); });
    on("endgame_retry_button", [this] {
        DataManager* data = DataManager::Instance();
        if (data && IsOnline()) {
            // The room is left behind: the retry is a race of the player's own on the same track.
            data->SetGameMode(GameMode::SINGLEPLAYER);
            // An online free ride is retried as a time lap; other modes keep their course.
            data->SetMapMode(mapMode == MapMode::FREE_RIDE ? MapMode::TIME_LAP : mapMode);
        }
        // Stored before the scene changes, because the next race reads its state from the data
        // manager in OnFirstFrame.
        if (data) data->SetGameState(GameState::PRE_START);
        LoadToScene(CareerScene(data ? data->GetMapIndex() : 0), true);
    });
    on("endgame_replay_button", [this] { TooglePlayback(true); });
    on("replay_close_button", [this] { TooglePlayback(false); });
    on("replay_camera_button", [this] { SetCameraMode(); });
    on("endgame_watch_ads_button", [this] { DoubleGoldPrize(); });
}

void GameManager::OnDisable() {
    // LoadToScene leaves the room as well, so Leave can come twice for one race.
    if (room) room->Leave();
}

void GameManager::OnFirstFrame() {
    DataManager* data = DataManager::Instance();
    // Without a data manager no plan, room or car is set up.
    if (!data) return;
    gameMode = data->GetGameMode();
    gameState = data->GetGameState();
    // A race scene opened straight, without the career panel, races all the same, by its own track's table.
    if (gameState == GameState::GARAGE || gameState == GameState::LOBBY) {
        gameState = GameState::PRE_START;
        if (const std::optional<int> track = CareerTrackOf(GetWorld().SceneName())) data->SetMapIndex(*track);
    }
    // The online race is always run on the first track's course.
    if (IsOnline()) data->SetMapIndex(kOnlineTrack);
    // Read after the index may have been changed above, so that the plan belongs to the track
    // really raced.
    const MapProperties& track = MapProperties::Of(data->GetMapIndex());
    // Online the room's properties shape the plan, so it must come from there and not from the
    // player's own map mode.
    plan = IsOnline() ? RacePlan::Online(track, room->Service().RoomCustomProperties())
                      : RacePlan::Career(track, data->GetMapMode());
    mapMode = plan.course;

    bool isSetUp = true;
    if (gameMode == GameMode::SINGLEPLAYER) {
        room->OpenOffline(data->GetPlayerName());
        // Alone in the room, the player takes the first slot.
        SpawnCar(0);
    } else if (gameMode == GameMode::MULTIPLAYER && !room->Service().InRoom()) {
        // The connection went while the scene loaded: the race is run alone, as after a loss in the race.
        room->OpenOffline(data->GetPlayerName());
        SpawnCar(0);
        OnRoomLost();
    } else if (gameMode == GameMode::MULTIPLAYER) {
        // Each client takes the slot of its own place in the room, which keeps the cars from
        // sharing one.
        SpawnCar(room->PlaceOf(room->LocalActor()));
    } else {
        // Any other mode gets no car and is not reported as loaded.
        isSetUp = false;
    }
    if (isSetUp) {
        room->SendCheckPlayerLoaded();
        if (SettingManager* settings = SettingManager::Instance()) settings->SaveSettings(false);
    }

    std::vector<RaceHud::Entrant> players;
    for (const platform::RoomPlayer& player : room->Service().Players()) {
        players.push_back({player.actorNumber, player.nickname});
    }
    // A frozen clock is shown as 0, whatever time the plan holds.
    hud->Build(mapMode, players, IsOnline(), plan.courseLength, plan.isClockFrozen ? 0 : plan.clock);
    // A timed online race shows its clock, though it has no course to count.
    if (plan.completesOnClock) hud->ShowTimedRace();
    // What the room said while the scene loaded: the other cars, their streams and calls.
    room->Service().HoldMessages(false);
}

void GameManager::SpawnCar(int slot) {
    // Slots linked in the scene file come first; only without them is the track searched for a
    // StartSlots object.
    if (SceneObject* slots = carStartTrans.empty() ? FindInScene("StartSlots") : nullptr) {
        for (int i = 0;; ++i) {
            SceneObject* start = Helper::FindChildByName(*slots, fmt::format("slot_{}", i));
            // The first missing number ends the list: slot_0, slot_1 and slot_3 give two slots.
            if (!start) break;
            carStartTrans.emplace_back(start);
        }
    }
    if (carStartTrans.empty()) throw std::logic_error("a race needs a start slot");
    // A place outside the list takes the nearest slot: with four slots, place 7 gets the last one
    // and -1 the first.
    const SceneObject& start = *carStartTrans.at(
        static_cast<std::size_t>(std::clamp<int>(slot, 0, static_cast<int>(carStartTrans.size()) - 1)));
    auto& preferences = Service<platform::Preferences>();
    int index = preferences.GetInt("car_index_selected", 0);
    // A stale or foreign preference must not stop the race: the first car stands in.
    if (index < 0 || index >= static_cast<int>(Helper::CarNames.size())) index = 0;
    const Vec3 forward = start.Rotation() * Vec3(0, 0, 1);
    localCarController = room->SpawnCar(Helper::CarNames[static_cast<std::size_t>(index)],
                                        start.Position() - forward * kSpawnBehindSlot, start.Rotation());
}

// The speed is shown even during an ad; all that follows the hold waits for it to end. The clock
// moves before the state is handled, so each state sees this frame's time.
void GameManager::OnFrame() {
    CarController* local = localCarController.Get();
    hud->ShowSpeed(local ? local->vehicleManager.Get() : nullptr);
    if (HoldForAd()) return;
    RunClock();
    switch (gameState) {
        case GameState::PRE_START: CheckStart(); break;
        case GameState::COUNTDOWN:
            // The countdown routine only raises the flag; the race itself starts here, in the
            // frame's own order.
            if (isCountdownOver) StartRace();
            break;
        case GameState::RACING: {
            // Empty references must go first, as the sort and the loop below dereference each
            // entry.
            std::erase_if(listCarControllers, [](const Ref<CarController>& car) { return !car; });
            // Being stable, the sort leaves cars level on points in the order they already had.
            std::ranges::stable_sort(listCarControllers,
                                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
            std::vector<std::string> names, scores;
            for (std::size_t i = 0; i < listCarControllers.size(); ++i) {
                CarController& car = *listCarControllers[i];
                car.playerPosition = static_cast<int>(i) + 1;
                // Skips only the row: a car beyond the table's last row still gets its
                // playerPosition.
                if (static_cast<int>(i) >= hud->RowCount()) continue;
                // A nickname is the player's own text, never markup.
                names.push_back(
                    fmt::format("{}. {}", car.playerPosition, engine::EscapeMarkup(car.playerName)));
                scores.push_back(RaceText::Thousands(car.Score().total));
            }
            hud->ShowRanks(names, scores);
            hud->ShowClock(raceTime);
            if (local && hud->ShowDrift(*local)) PlaySound(SFXIndex::DriftScore);
            break;
        }
        case GameState::FINISHED:
            // Without a car there are no scores to show, and OpenEndPanel relies on this check
            // when it dereferences the reference.
            if (!local) break;
            if (!isEndPanelOpen) OpenEndPanel();
            endPanel->Follow(*local);
            break;
        default: break;
    }
}

// Returns whether the game is held. The bodies are touched only in the frame in which an ad
// appears or goes; in between the stored answer is returned.
bool GameManager::HoldForAd() {
    const AdmobManager* ads = AdmobManager::Instance();
    const bool isShowing = ads && ads->IsShowingAd();
    if (isShowing == isPausedForAd) return isPausedForAd;
    isPausedForAd = isShowing;
    // A disabled body stands still and forgets its motion, which comes back with the game.
    std::vector<Ref<CarController>> cars = listCarControllers;
    // The list is filled by StartRace, so before that only the player's own car is held.
    if (cars.empty()) cars.push_back(localCarController);
    if (isShowing) heldMotion.clear();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        engine::RigidBody* body =
            cars[i] && cars[i]->vehicleManager ? cars[i]->vehicleManager->carRigidbody.Get() : nullptr;
        if (!body) continue;
        if (isShowing) {
            // The motion has to be saved before the body is disabled, which clears it.
            heldMotion.emplace_back(body->velocity, body->angularVelocity);
            body->SetEnabled(false);
        } else {
            body->SetEnabled(true);
            if (i < heldMotion.size()) std::tie(body->velocity, body->angularVelocity) = heldMotion[i];
        }
    }
    return isPausedForAd;
}

// Before the start the clock counts up from the scene's opening, and CheckStart uses that as the
// waiting time. In the race it counts down from the plan's time.
void GameManager::RunClock() {
    switch (gameState) {
        case GameState::PRE_START:
        case GameState::COUNTDOWN: raceTime += Time().frameSeconds; break;
        case GameState::RACING:
            if (plan.isClockFrozen) break;
            if (raceTime > 0) {
                // With 0.010 s left, a frame of 0.016 s gives -0.006, and the next frame sets 0.
                raceTime -= Time().frameSeconds;  // May pass below 0 for one frame.
            } else {
                raceTime = 0;
            }
            break;
        case GameState::FINISHED: raceTime = 0; break;
        default: break;
    }
}

void GameManager::CheckStart() {
    // Only the host decides on the start; the others wait for its call.
    if (!room->IsHost()) return;
    // With no room the player counts as a group of one, so the race can still begin.
    const int players = room->InRoom() ? room->PlayerCount() : 1;
    int loaded = loadedPlayers;
    if (IsOnline() && room->InRoom()) {
        // Only those still here: one who loaded and left would stand in for one still loading.
        const std::vector<platform::RoomPlayer> present = room->Service().Players();
        loaded = static_cast<int>(std::ranges::count_if(present, [&](const platform::RoomPlayer& player) {
            return std::ranges::find(loadedActors, player.actorNumber) != loadedActors.end();
        }));
    }
    if (RaceStart::ShouldStart(raceTime, loaded, players)) {
        const double count = RaceStart::kCountdownSeconds;
        // Online the message carries a moment on the server's clock, so that clients receiving it
        // at different times count to the same start. Alone it carries just the seconds to count.
        room->SendStartCountdown(IsOnline() && room->InRoom() ? room->ServerTime() + count : count);
    }
}

void GameManager::CheckPlayerLoaded(int actor) {
    // A player who reports twice is counted once, or the race could start with someone still
    // loading.
    if (std::ranges::find(loadedActors, actor) != loadedActors.end()) return;
    loadedActors.push_back(actor);
    loadedPlayers = static_cast<int>(loadedActors.size());
}

// Carries on alone after the connection is lost: it tells the player, hides the others' cars and
// takes them out of the ranking. The race's own state and clock are left as they are.
void GameManager::OnRoomLost() {
    if (MessageManager* messages = MessageManager::Instance()) {
        messages->ShowMessage(Text("message_connection_failed"), 2);
    }
    PlaySound(SFXIndex::Failure);
    // The other cars' copies hear from their owners no more; left alone they would drive on for ever.
    for (SceneObject* car : Helper::FindAllObjectByTag("Player")) {
        const auto* controller = car->Get<CarController>();
        if (controller && !controller->IsMine()) car->SetActive(false);
    }
    // Without this the hidden cars would keep their rows and places in the ranking.
    std::erase_if(listCarControllers, [](const Ref<CarController>& car) { return !car || !car->IsMine(); });
}

void GameManager::StartCountdown(double startTime) {
    // One start a race: a repeated call must not wind the countdown back.
    if (gameState != GameState::PRE_START) return;
    gameState = GameState::COUNTDOWN;
    // Turns the start time received into seconds left. The server's clock is passed only when in
    // an online room, matching the two forms that CheckStart sends.
    startTimestamp = RaceStart::CountdownFrom(
        startTime, IsOnline() && room->InRoom() ? std::optional(room->ServerTime()) : std::nullopt);
    isCountdownOver = false;
    // Stopping by name first keeps two countdowns from lowering the same number.
    StopRoutines("Countdown");
    StartRoutine(CountdownRoutine(), "Countdown");
}

// From 3 it shows 3, 2, 1 and 0, a second apart, with a sound at each step after the first. An ad
// that is showing when a second ends delays the next step until it closes.
Routine GameManager::CountdownRoutine() {
    hud->ShowMessage(fmt::format("{}", static_cast<int>(startTimestamp)));
    while (startTimestamp > 0) {
        co_await Seconds(1);
        while (isPausedForAd) co_await NextFrame();
        startTimestamp -= 1;
        hud->ShowMessage(fmt::format("{}", static_cast<int>(startTimestamp)));
        PlaySound(SFXIndex::RaceMessage);
    }
    hud->HideMessage();
    isCountdownOver = true;
}

// Runs once, when the countdown is over: finds the first gate and flag, collects and orders the
// cars, sets the clock and lets the player drive.
void GameManager::StartRace() {
    isCountdownOver = false;
    // The track may lack a gate or a flag chain; the link then stays as it was.
    if (const SceneObject* gate = FindInScene("CP1")) firstCheckpoint = gate->Get<Checkpoint>();
    if (const SceneObject* node = FindInScene("SF1")) firstFlag = node->Get<SpawnFlag>();
    for (const SceneObject* car : Helper::FindAllObjectByTag("Player")) {
        if (auto* controller = car->Get<CarController>()) {
            // Each car is initialised before it enters the list that OnFrame ranks.
            controller->Initialize();
            listCarControllers.emplace_back(controller);
        }
    }
    // Cars level on points keep the room's order, so that the rows do not shuffle at the start.
    const auto place = [this](const Ref<CarController>& car) {
        return room->PlaceOf(room->Service().OwnerOf(car->ViewId()));
    };
    std::ranges::stable_sort(listCarControllers, {}, place);
    // Replaces the waiting time counted so far with the race's own time.
    raceTime = plan.clock;
    // A replay is recorded only if the player switched it on, and not for a free ride.
    if (mapMode != MapMode::FREE_RIDE &&
        Service<platform::Preferences>().GetInt("gameplay_record_replay_value", 0) == 1) {
        if (SettingManager* settings = SettingManager::Instance()) settings->RecordReplay(true);
    }
    // Set before the player's car is enabled, so that the car is switched on in a race already
    // under way.
    gameState = GameState::RACING;
    if (CarController* local = localCarController.Get()) local->EnableVechicleController();
    StartRoutine(GoMessage(), "GoMessage");
    PlaySound(SFXIndex::RaceStart);
}

Routine GameManager::GoMessage() {
    hud->ShowMessage("<color=#4BC850>GO!</color>");
    co_await Seconds(1);
    hud->HideMessage();
}

void GameManager::OpenEndPanel() {
    // Set at once, since OnFrame asks for the panel every frame while the race is finished.
    isEndPanelOpen = true;
    if (SettingManager* settings = SettingManager::Instance()) {
        settings->SetControlPanel(false);
        settings->RecordReplay(false);
    }
    // The touch controls would lie over the panel's buttons; the race needs them no more.
    if (SceneObject* controls = FindInScene("DrivingControls")) controls->SetActive(false);
    CarController& car = *localCarController;
    endPanel->Open(car);
    // Must follow Open, which locks the buttons that the end of count 0 unlocks.
    StartCount(0);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFinishBGM();
}

// Counts 0 to 3 run to the four point totals and count 4 to the gold earned. Each finished count
// starts the next through its callback, and index 5 ends the chain.
void GameManager::StartCount(int index) {
    if (index >= EndPanel::kCounts) return;
    const CarController& car = *localCarController;
    const std::array<int, 4> totals = car.GetCurrentDriftScoreValues();
    const int target = index < 4 ? totals[static_cast<std::size_t>(index)] : car.Gold().earnings;
    StartRoutine(CountScoreRoutine(index, target,
                                   [this, index](bool isDone) {
                                       if (isDone) StartCount(index + 1);
                                   }),
                 "CountScore");
}

Routine GameManager::CountScoreRoutine(int index, int target, std::function<void(bool)> callback) {
    float t = 0;
    while (t < 1) {
        endPanel->ShowCount(index, CountUp::ValueAt(target, t));
        co_await NextFrame();
        // Adds the new frame's time after the wait, so the first value shown is 0. A total of 0
        // takes its full second like the others.
        t += Time().frameSeconds;
    }
    // Writes the exact target, as the loop's last value is usually a little short: 300 after 0.99
    // s still shows 297.
    endPanel->ShowCount(index, target);
    if (const CarController* car = localCarController.Get()) {
        endPanel->FinishCount(index, *car, car->IsMissionSuccess());
    }
    callback(true);
}

// Either sets the clock or adds to it: at 12 s, a flag worth 10 calls this with false and gives
// 22. The digits only pop here; OnFrame writes them during the race.
void GameManager::SetRaceTime(bool isSet, float value) {
    raceTime = isSet ? value : raceTime + value;
    for (const char* label : {"status_minute_value", "status_second_value", "status_milisecond_value"}) {
        PopLabel(label);
    }
}

void GameManager::SetLapCount(int lapCount) {
    textGameManagerDict["status_curr_lap_value"].text = std::to_string(lapCount);
    PopLabel("status_curr_lap_value");
    PlaySound(SFXIndex::Success);
}

void GameManager::PopLabel(std::string_view name) {
    Animate::Scale(textGameManagerDict[name].Object(), Vec3(1.2f), Vec3(1), 0.4f, engine::Ease::OutBack);
}

// The way out of the race, for both garage and retry: leaves the room, shows an ad if asked to,
// then fades to the scene.
void GameManager::LoadToScene(std::string name, bool isLoadAds) {
    room->Leave();
    if (isLoadAds) {
        if (AdmobManager* ads = AdmobManager::Instance()) {
            // The prize is set before the ad is shown, so that one watched on a retry does not pay
            // for an earlier choice such as double gold.
            ads->SetPrizeIndex(static_cast<int>(AdPrizeIndex::NOTHING));
            ads->ShowRewardedAd();
        }
        if (SoundManager* sound = SoundManager::Instance()) sound->GenerateRandomBGM();
    }
    if (ScenesManager* scenes = ScenesManager::Instance()) scenes->FadeToLevel(std::move(name));
    PlaySound(SFXIndex::Click);
}

void GameManager::ResetCarPosition() {
    if (CarController* car = localCarController.Get()) car->ResetCarPosition();
}

void GameManager::ToogleRecording(bool isRec) {
    if (CarController* car = localCarController.Get()) car->StartRecording(isRec);
}

void GameManager::TooglePlayback(bool isPlay) {
    PlaySound(SFXIndex::Click);
    // Playback depends on the recording preference; with it off, the player gets a message about
    // it instead.
    if (Service<platform::Preferences>().GetInt("gameplay_record_replay_value", 0) != 0) {
        if (CarController* car = localCarController.Get()) car->PlayRecording(isPlay);
        textGameManagerDict["replay_title_value"].text = Text("endgame_button_replay_title");
    } else if (MessageManager* messages = MessageManager::Instance()) {
        messages->ShowMessage(Text("message_reply_enable"), 2);
    }
}

void GameManager::SetCameraMode() {
    for (const SceneObject* camera : Helper::FindAllObjectByTag("MainCamera")) {
        // Only the first active camera is switched; the return below ends the search there.
        if (!camera->IsActive()) continue;
        // The controller sits on the camera's parent, so a camera without a parent changes no
        // mode, though the click still sounds.
        SceneObject* rig = camera->Parent();
        if (auto* controller = rig ? rig->Get<Korvex::VehicleCameraController>() : nullptr) {
            controller->CustomNextCameraMode();
            // Only the orbiting camera is turned by hand, through the touch pad.
            if (SettingManager* settings = SettingManager::Instance())
                settings->EnableTouchpadUI(controller->mode ==
                                           Korvex::VehicleCameraController::Mode::MouseOrbit);
        }
        PlaySound(SFXIndex::Click);
        return;
    }
}

void GameManager::DoubleGoldPrize() {
    // Hidden before the ad opens, so a second press cannot ask for another.
    endPanel->HideWatchAds();
    if (AdmobManager* ads = AdmobManager::Instance()) {
        ads->SetPrizeIndex(static_cast<int>(AdPrizeIndex::DOUBLE_GOLD));
        ads->ShowRewardedAd();
    }
}

// Pays the prize of the double-gold ad. Without a car there are no earnings to double, and the
// flag stays unset.
void GameManager::SetDoubleReward() {
    const CarController* car = localCarController.Get();
    if (!car || hasPaidDoubleGold) return;
    // Once a race: a second paid ad with the same prize must not pay again.
    hasPaidDoubleGold = true;
    const int earnings = car->Gold().earnings;
    endPanel->ShowDoubleReward(earnings);
    if (DataManager* data = DataManager::Instance()) {
        // Passes the earnings once, while the panel shows them twice: for 120 earned, 240 is
        // displayed and 120 handed on here.
        StartRoutine(data->CalcPlayerGold(earnings, [](bool) {}));
    }
}

}  // namespace game
