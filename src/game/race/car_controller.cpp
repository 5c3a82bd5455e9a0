/*
 * Carries a car through a race: while it is racing, each unpaused frame reads the slip, casts the
 * wall rays and feeds the drift scoring, until the course or the clock ends it and the result is
 * settled, paid and sent. Two flags run through it: isDriftTemp follows the slide itself, and
 * isDrift outlasts it by a cooldown. On a car that another client owns, frames score nothing and
 * the totals arrive through the Corrected calls. The replay is recorded and played in physics
 * steps, with the tape as the link between the two.
 */
#include "game/race/car_controller.h"

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/data/data_manager.h"
#include "game/race/game_manager.h"
#include "game/race/race_order.h"
#include "game/race/race_room.h"
#include "game/race/race_text.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/race/vehicle/wheel_collider.h"

namespace game {
namespace {

/// Every layer but 0, 1 and 4, which the track's walls never use.
constexpr std::uint32_t kWallLayers = ~((1U << 0) | (1U << 1) | (1U << 4));

bool IsRacePaused() {
    const GameManager* race = GameManager::Instance();
    return race && race->IsPaused();
}

}  // namespace

void CarController::Load(SceneFields& fields) {
    fields.Link("driftWheelCollider", driftWheelCollider);
    std::vector<Ref<SceneObject>> origins;
    fields.Link("raycastStartTrans", origins);
    for (std::size_t i = 0; i < raycastStartTrans.size() && i < origins.size(); ++i) {
        raycastStartTrans[i] = origins[i];
    }
}

void CarController::OnCreate() {
    vehicleManager = Object().Get<VehicleManager>();
    if (auto* body = Object().Get<engine::RigidBody>()) {
        body->onTriggerEnter.Connect(*this, [this](engine::Collider& other) { OnTrigger(other); });
    }
}

void CarController::OnDisable() { StopAllRoutines(); }

void CarController::JoinRoom(int id, bool mine) {
    viewId = id;
    isMine = mine;
}

void CarController::EnableVechicleController() {
    if (!vehicleManager) return;
    vehicleManager->vehicleStandardInput->IsControlable = true;
    vehicleManager->vehicleAudio->isHeatingEngine = false;
}

int CarController::CompareTo(const CarController& other) const {
    const GameManager* race = GameManager::Instance();
    // Online the room ranks by drift points alone, finished or not.
    if (race && race->IsOnline()) {
        return CompareStandings({false, 0, score.total}, {false, 0, other.score.total});
    }
    return CompareStandings(
        {gameState == GameState::FINISHED, playerPosition, score.total},
        {other.gameState == GameState::FINISHED, other.playerPosition, other.score.total});
}

void CarController::OnFrame() {
    if (IsRacePaused()) return;
    if (gameState == GameState::RACING) {
        // A copy of another player's car scores nothing here: its owner sends its score.
        if (!isMine) return;
        // UpdateScore comes last because it reads the slide flags and the wall hits that the two
        // calls before it refresh; earlier, it would score on the previous frame's.
        DriftDetection();
        DriftSensor();
        UpdateScore();
    } else if (gameState == GameState::FINISHED) {
        GameManager* race = GameManager::Instance();
        if (!race || !race->Room().IsHost() || !race->Room().InRoom()) return;
        const std::tuple correction{playerTime, playerPosition, score.total};
        // An empty lastCorrection equals no triple, so the first finished frame sends; after that
        // a message goes out only when the time, position or total changes.
        if (lastCorrection == correction) return;
        lastCorrection = correction;
        race->Room().SendCorrectedTimeAndPosition(*this, playerTime, playerPosition, score.total);
    }
}

void CarController::DriftDetection() {
    if (!vehicleManager) return;
    // No wheel, or a wheel off the ground, counts as a slip of 0.
    const auto& hit = driftWheelCollider ? driftWheelCollider->GetGroundHit() : std::nullopt;
    driftSlip = hit ? std::abs(hit->sidewaysSlip) : 0;
    // From metres a second to km/h: 20 becomes 72.
    driftSpeed = vehicleManager->vehicleController->speed() * 3.6f;
    driftGear = vehicleManager->vehicleAudio->simulatedGear();
    switch (drift::DetectSlide(isDriftTemp, driftGear, driftSlip, driftSpeed, isTouchWallDelay)) {
        // A cooldown still waiting from the last slide must be stopped, or it would clear isDrift
        // in the middle of this one.
        case drift::Slide::Start: StopRoutines("StartDriftCooldown"); [[fallthrough]];
        case drift::Slide::Continue:
            isDrift = true;
            isDriftTemp = true;
            break;
        case drift::Slide::Stop: StartRoutine(StartDriftCooldown(), "StartDriftCooldown"); break;
        case drift::Slide::Keep: break;
    }
}

// Ends a slide in two steps, so that isDrift bridges a short gap between slides; the name it is
// started under lets a new slide cancel it.
Routine CarController::StartDriftCooldown() {
    isDriftTemp = false;
    co_await Seconds(drift::kCooldownSeconds);
    isDrift = false;
}

void CarController::DriftSensor() {
    auto& physics = Service<engine::Physics>();
    const std::array<Vec3, 4> directions = drift::RayDirections(Object().Rotation());
    const engine::RigidBody* body = vehicleManager ? vehicleManager->carRigidbody.Get() : nullptr;
    for (std::size_t i = 0; i < raycastStartTrans.size(); ++i) {
        // Cleared first, so that a ray that misses leaves no hit from an earlier frame.
        sensorPosHits[i].reset();
        if (!raycastStartTrans[i]) continue;
        // The car's own body is left out, so that a ray starting at the car cannot take it for a
        // wall.
        const auto hit = physics.Raycast({.origin = raycastStartTrans[i]->Position(),
                                          .direction = directions[i],
                                          .range = drift::kRayRange,
                                          .layerMask = kWallLayers,
                                          .ignored = body});
        if (hit) sensorPosHits[i] = hit->point;
    }
}

// Index i matches sensorPosHits[i]; an origin that is not linked reads as zero, and DriftSensor
// leaves its hit empty.
std::array<Vec3, 4> CarController::RayOrigins() const {
    std::array<Vec3, 4> origins{};
    for (std::size_t i = 0; i < origins.size(); ++i) {
        if (raycastStartTrans[i]) origins[i] = raycastStartTrans[i]->Position();
    }
    return origins;
}

std::pair<Vec3, Vec3> CarController::GetClosestTarget() const {
    return drift::ClosestTarget(RayOrigins(), sensorPosHits, Object().Position())
        .value_or(std::pair{Vec3(0), Vec3(0)});
}

void CarController::UpdateScore() {
    const GameManager* race = GameManager::Instance();
    // The end is tested before scoring, so the frame that ends the race goes straight to Finish
    // and adds no points for its own slide.
    if ((race && race->IsGameTimesup()) || isLapComplete) {
        Finish();
        return;
    }
    drift::DriftFrame frame{.isDrift = isDrift,
                            .isSliding = isDriftTemp,
                            .touchedWall = isTouchWall,
                            .frameSeconds = Time().frameSeconds,
                            .speedKmh = driftSpeed};
    // The angle and the wall distance are worked out only for an armed score during a slide;
    // otherwise the frame keeps its defaults for them, as it does for the distance when no ray hit
    // a wall.
    if (score.isArmed && isDriftTemp) {
        const engine::RigidBody* body = vehicleManager ? vehicleManager->carRigidbody.Get() : nullptr;
        frame.angleDegrees =
            drift::DriftAngle(body ? body->velocity : Vec3(0), Object().Rotation() * Vec3(0, 0, 1));
        if (const auto target = drift::ClosestTarget(RayOrigins(), sensorPosHits, Object().Position())) {
            frame.wallDistance = glm::distance(target->second, target->first);
        }
    }
    switch (drift::UpdateScore(score, frame)) {
        case drift::ScoreStep::Wall:
            // OnTrigger sets the flag and this takes it back, so that one touch costs one penalty;
            // left set, it would still read as a touch in the next frame.
            isTouchWall = false;
            StartRoutine(StartTouchWallDelay());
            break;
        case drift::ScoreStep::Commit: SendTotalScore(); break;
        default: break;
    }
}

Routine CarController::StartTouchWallDelay() {
    isTouchWallDelay = true;
    co_await Seconds(drift::kWallPenaltySeconds);
    isTouchWallDelay = false;
}

void CarController::SendTotalScore() {
    if (GameManager* race = GameManager::Instance())
        race->Room().SendCorrectedTotalDriftScore(*this, score.total);
}

// The frame loop comes here once a race, since the FINISHED state set at the end keeps OnFrame
// from scoring again. The order matters: the score is settled before the gold is worked out from
// it, and only then are the results stored, paid and sent.
void CarController::Finish() {
    GameManager* race = GameManager::Instance();
    const RacePlan plan = race ? race->Plan() : RacePlan::Career({}, mapMode);
    isDrift = false;
    drift::Settle(score);
    gold = drift::GoldFor(score, plan.goldRate);
    // Running out of time completes the race only where the plan says so: a car with 1 of 2 laps
    // when the clock ends, under a plan without completesOnClock, sets no best score and is paid
    // no gold.
    isDriftComplete = isLapComplete || (plan.completesOnClock && race && race->IsGameTimesup());
    if (isDriftComplete) {
        if (DataManager* data = DataManager::Instance()) {
            // An online race pays its gold but is no career race: it sets no best score.
            if (!plan.isOnline) {
                const std::string car = vehicleManager ? vehicleManager->carName : std::string();
                StartRoutine(data->CalcPlayerBestScore(static_cast<int>(std::floor(score.total)),
                                                       data->GetMapName(), car, [](bool) {}));
            }
            StartRoutine(data->CalcPlayerGold(gold.earnings, [](bool) {}));
        }
    }
    SendTotalScore();
    StopEngineSound(true);
    gameState = GameState::FINISHED;
    if (race) race->SetGameState(GameState::FINISHED);
}

// Switches the audio component and the separate sound object together; false turns them back on,
// which playback uses.
void CarController::StopEngineSound(bool isStop) const {
    if (!vehicleManager) return;
    vehicleManager->vehicleAudio->SetEnabled(!isStop);
    if (SceneObject* engineSound = vehicleManager->vehicleVisualEffects->realisticSoundObj.Get()) {
        engineSound->SetActive(!isStop);
    }
}

void CarController::CorrectedTotalDriftScore(float total) { score.total = total; }

void CarController::CorrectedTimeAndPosition(float time, int position, float total) {
    if (isMine) {
        // The host only tells this client where its own finished car stands; it never ends that race, which
        // ends by this client's own clock or course.
        if (gameState != GameState::FINISHED) return;
        playerPosition = position;
        playerTime = time;
        return;
    }
    playerPosition = position;
    playerTime = time;
    score.total = total;
    if (gameState == GameState::FINISHED) return;  // Told again: the lap was taken back the first time.
    gameState = GameState::FINISHED;
    // The count goes back by one but not below zero: 2 becomes 1, and 0 stays 0.
    lapCount = std::max(lapCount - 1, 0);
}

std::string CarController::GetCurrentDriftScore() const {
    return RaceText::DriftPoints(score.PendingSum(), isTouchWallDelay);
}

std::string CarController::GetCurrentDriftFactor() const { return RaceText::Factor(score.factor); }

std::string CarController::GetTotalDriftScore() const { return RaceText::Thousands(score.total); }

std::array<int, 4> CarController::GetCurrentDriftScoreValues() const {
    const auto whole = [](float points) { return static_cast<int>(std::floor(points)); };
    return {whole(score.speed), whole(score.angle), whole(score.edge), whole(score.total)};
}

std::array<std::string, 5> CarController::GetCurrentDriftGolds() const {
    return {std::to_string(gold.speed), std::to_string(gold.angle), std::to_string(gold.edge),
            std::to_string(gold.total), std::to_string(gold.earnings)};
}

std::string CarController::GetPlayerNameForRank() const {
    return fmt::format("{}. {}", playerPosition, playerName);
}

// The replay.

void CarController::StartRecording(bool isRec) {
    // Cleared at a start only; stopping keeps the tape for playback.
    if (isRec) replyDatas.Clear();
    isRecording = isRec;
}

void CarController::OnPhysicsStep() {
    // Paused steps are left off the tape, so the replay runs through a pause without a halt.
    if (!isRecording || !vehicleManager || IsRacePaused()) return;
    const engine::RigidBody& body = *vehicleManager->carRigidbody;
    const Korvex::VehicleStandardInput& input = *vehicleManager->vehicleStandardInput;
    replyDatas.Record({.position = Object().Position(),
                       .rotation = Object().Rotation(),
                       .velocity = body.velocity,
                       .angularVelocity = body.angularVelocity,
                       .throttleInput = input.Throttle,
                       .brakeInput = input.Brake,
                       .steerInput = input.Steer,
                       .handbrakeInput = input.Handbrake,
                       .replayDriftPoint = score.total,
                       .replayDriftLap = static_cast<float>(lapCount)});
}

void CarController::PlayRecording(bool isPlay) {
    isPlayback = isPlay;
    if (!vehicleManager) return;
    if (isPlay) {
        // The race moved the course on from its first flag, which must show again before the
        // replay drives off.
        if (mapMode == MapMode::CAPTURE_FLAG) ResetFlag();
        vehicleManager->vehicleStandardInput->IsReplaying = true;
        StopEngineSound(false);
        // A replay already under way is stopped first, or two would move the car at once.
        StopRoutines("Replay");
        StartRoutine(Replay(), "Replay");
    } else {
        vehicleManager->vehicleStandardInput->IsReplaying = false;
        StopEngineSound(true);
        StopRoutines("Replay");
    }
}

Routine CarController::Replay() {
    playedSamples = 0;
    for (std::size_t i = 0; i < replyDatas.Size(); ++i) {
        ApplySample(replyDatas.At(i));
        ++playedSamples;
        // One sample a physics step is the pace at which OnPhysicsStep recorded them, so the
        // replay keeps the race's speed.
        co_await engine::NextPhysicsStep();
    }
    // Handing the car back here rather than through `PlayRecording`, which would stop this very routine.
    isPlayback = false;
    if (vehicleManager) {
        vehicleManager->vehicleStandardInput->IsReplaying = false;
        StopEngineSound(true);
    }
}

// Sets both the motion and the controls: the pose and velocities put the body where it was, while
// the Rec inputs hand on the recorded pedals and steering. The recorded points and laps go to
// fields of their own, which leaves the race's score and lapCount untouched. It relies on
// PlayRecording, which starts no replay without a vehicle manager.
void CarController::ApplySample(const ReplyData& sample) {
    Object().SetPosition(sample.position);
    Object().SetRotation(sample.rotation);
    engine::RigidBody& body = *vehicleManager->carRigidbody;
    body.velocity = sample.velocity;
    body.angularVelocity = sample.angularVelocity;
    Korvex::VehicleStandardInput& input = *vehicleManager->vehicleStandardInput;
    input.RecThrottle = sample.throttleInput;
    input.RecBrake = sample.brakeInput;
    input.RecSteer = sample.steerInput;
    input.RecHandbrake = sample.handbrakeInput;
    replayDriftScore = sample.replayDriftPoint;
    replayDriftLap = sample.replayDriftLap;
}

}  // namespace game
