#pragma once

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "engine/physics/collider.h"
#include "game/data/game_setup.h"
#include "game/prelude.h"
#include "game/race/drift_scoring.h"
#include "game/race/replay.h"

namespace Korvex {
class WheelCollider;
}

namespace game {

class Checkpoint;
class SpawnFlag;
class VehicleManager;

/// A car's part in a race: it scores drifts, senses walls, counts laps and flags, finishes, and records and
/// plays the replay. It sits on every car and stays idle outside races.
///
/// Fields: `driftWheelCollider`, the wheel whose sideways slip decides drifting; `raycastStartTrans`, the
/// four wall rays' origins (front left, front right, rear left, rear right).
class CarController final : public Component {
public:
    // What the race manager asks each frame.
    void DriftDetection();
    void DriftSensor();
    void UpdateScore();
    void EnableVechicleController();
    /// The race order: below 0 when this car ranks first.
    int CompareTo(const CarController& other) const;

    // Course progress.
    /// The car's set-up at the race's start.
    void Initialize();
    void ResetCarPosition();
    /// The flag course as at its start.
    void ResetFlag();
    std::string GetPlayerNameForRank() const;

    // The replay.
    void StartRecording(bool isRec);
    void PlayRecording(bool isPlay);

    // The race calls that reach this car's copies.
    void CorrectedTotalDriftScore(float score);
    void CorrectedTimeAndPosition(float time, int position, float score);

    // Queries for the heads-up display and the end panel.
    bool IsCarDrifting() const { return isDrift; }
    bool IsCarCanDrift() const { return score.isArmed; }
    bool IsMissionSuccess() const { return isDriftComplete; }
    bool IsPlaybackReplay() const { return isPlayback; }
    bool IsTouchWallDelay() const { return isTouchWallDelay; }
    std::string GetCurrentDriftScore() const;
    std::string GetCurrentDriftFactor() const;
    std::string GetTotalDriftScore() const;
    std::array<int, 4> GetCurrentDriftScoreValues() const;
    std::array<std::string, 5> GetCurrentDriftGolds() const;
    /// The chosen wall ray's origin and hit point; both zero when no wall is near.
    std::pair<Vec3, Vec3> GetClosestTarget() const;
    const drift::DriftScore& Score() const { return score; }
    drift::DriftScore& Score() { return score; }
    const drift::DriftGold& Gold() const { return gold; }
    const ReplayTape& Tape() const { return replyDatas; }
    /// Samples applied by the playback under way or the last one.
    std::size_t PlayedSamples() const { return playedSamples; }
    /// The network view's id in the room.
    int ViewId() const { return viewId; }
    /// Whether this client owns the car: only the owner scores it, finishes it and is paid for it.
    bool IsMine() const { return isMine; }
    void JoinRoom(int id, bool mine);

    GameState gameState = GameState::PRE_START;
    MapMode mapMode = MapMode::TIME_LAP;
    std::string playerName;
    float playerTime = 0;
    int playerPosition = 0;
    int lapCount = 0;
    int lapTotal = 2;
    int waypointsPassed = 0;
    bool isShowCombo = true;
    bool isLapComplete = false;
    bool isDriftComplete = false;
    bool isTouchWall = false;
    Ref<VehicleManager> vehicleManager;

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;

    std::array<Vec3, 4> RayOrigins() const;
    void OnTrigger(engine::Collider& other);
    /// One more lap or flag, shown when this client owns the car.
    void CountOne();
    void Finish();
    void SendTotalScore();
    void StopEngineSound(bool isStop) const;
    Routine StartDriftCooldown();
    Routine StartTouchWallDelay();
    Routine Replay();
    void ApplySample(const ReplyData& sample);

    Ref<Korvex::WheelCollider> driftWheelCollider;
    std::array<Ref<SceneObject>, 4> raycastStartTrans;
    std::array<std::optional<Vec3>, 4> sensorPosHits;

    drift::DriftScore score;
    drift::DriftGold gold;
    float driftSpeed = 0;
    int driftGear = 0;
    float driftSlip = 0;
    bool isDrift = false;
    bool isDriftTemp = false;
    /// Each touch sets it for 3 s and the first to end clears it, so overlapping touches do not add up.
    bool isTouchWallDelay = false;

    Ref<Checkpoint> currentWaypoint;
    Ref<SpawnFlag> currentFlag;
    std::optional<std::pair<Vec3, Quat>> resetPoint;

    ReplayTape replyDatas;
    bool isRecording = false;
    bool isPlayback = false;
    std::size_t playedSamples = 0;
    float replayDriftScore = 0;
    float replayDriftLap = 0;

    int viewId = 0;
    bool isMine = true;
    /// What the host last told the others of this car, so that it tells them only of a change.
    std::optional<std::tuple<float, int, float>> lastCorrection;
};

}  // namespace game
