/*
 * Handles a car's course: Initialize picks the mode, the length and the first marker and shows the
 * matching set, OnTrigger then counts the markers that the body enters, and the resets put the car
 * or the flags back. A full count sets isLapComplete, on which UpdateScore ends the race. Wall
 * touches reach the scoring in the same way, through isTouchWall.
 */
#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "game/data/data_manager.h"
#include "game/race/car_controller.h"
#include "game/race/course_markers.h"
#include "game/race/game_manager.h"
#include "game/race/race_room.h"
#include "game/race/vehicle/vehicle_manager.h"

// The car's side of the course: its set-up for the race, the markers it passes and its reset point.
namespace game {
namespace {

void SetShown(SceneObject* object, bool isShown) {
    if (object && object->IsActiveSelf() != isShown) object->SetActive(isShown);
}

}  // namespace

void CarController::Initialize() {
    const GameManager* race = GameManager::Instance();
    // With no race, or a view id of 0, the name stays as it was.
    if (race && viewId != 0) {
        playerName = race->Room().NicknameOf(race->Room().Service().OwnerOf(viewId));
    }
    const DataManager* data = DataManager::Instance();
    if (race) {
        mapMode = race->GetMapMode();
    } else if (data) {
        mapMode = data->GetMapMode();
    }
    // The race's plan knows the course's length, which an online room sets apart from the track's table.
    const std::optional<int> length =
        race ? std::optional(race->Plan().courseLength)
             : (data ? std::optional(mapMode == MapMode::CAPTURE_FLAG ? data->GetMapRaceFlag()
                                                                      : data->GetMapRaceLap())
                     : std::nullopt);
    gameState = GameState::RACING;

    // The race found both once, so that a second car still finds the course that the first one hid.
    currentWaypoint = race ? race->FirstCheckpoint() : nullptr;
    currentFlag = race ? race->FirstFlag() : nullptr;
    SceneObject* laps = currentWaypoint ? currentWaypoint->Object().Parent() : nullptr;
    SceneObject* flags = currentFlag ? currentFlag->Object().Parent() : nullptr;
    switch (mapMode) {
        case MapMode::FREE_RIDE:
            SetShown(laps, false);
            SetShown(flags, false);
            break;
        case MapMode::CAPTURE_FLAG:
            SetShown(laps, false);
            SetShown(flags, true);
            // Without a known length lapTotal keeps the value it had, 2 by default.
            if (length) lapTotal = *length;
            break;
        case MapMode::TIME_LAP:
            SetShown(laps, true);
            SetShown(flags, false);
            if (length) lapTotal = *length;
            break;
    }
}

void CarController::CountOne() {
    // Capped at the total: with 2 laps, a third count stays at 2.
    lapCount = std::min(lapCount + 1, lapTotal);
    GameManager* race = GameManager::Instance();
    if (race && IsMine()) race->SetLapCount(lapCount);
}

void CarController::OnTrigger(engine::Collider& other) {
    const SceneObject& marker = other.Object();
    if (mapMode == MapMode::CAPTURE_FLAG) {
        if (auto* flag = marker.Get<TriggerFlag>()) {
            if (!isLapComplete) {
                CountOne();
                if (lapCount == lapTotal) {
                    isLapComplete = true;
                    flag->NextFlag(true);
                    if (GameManager* race = GameManager::Instance()) race->SetRaceTime(true, 0);
                } else {
                    flag->NextFlag(false);
                }
            } else {
                // The replay drives through the flags of a course that it showed again.
                flag->NextFlag(false);
            }
        }
    }
    if (mapMode == MapMode::TIME_LAP && !isLapComplete) {
        auto* checkpoint = marker.Get<Checkpoint>();
        // Checkpoints count only in course order: one other than the awaited one, such as the next
        // after a skipped one, changes nothing. Without a race manager none is awaited, so no lap
        // counts.
        if (checkpoint && currentWaypoint && checkpoint == currentWaypoint.Get()) {
            ++waypointsPassed;
            if (checkpoint->isStartFinish) CountOne();
            if (lapTotal == lapCount) isLapComplete = true;
            currentWaypoint = checkpoint->next;
        }
    }
    if (marker.tag == "ResetPosition") resetPoint = std::pair{marker.Position(), marker.Rotation()};
    // Only noted here; UpdateScore clears it once the scoring has counted the touch.
    if (marker.tag == "Wall") isTouchWall = true;
}

void CarController::ResetCarPosition() {
    // Until the car has passed a ResetPosition marker there is nowhere to put it, and the call
    // does nothing.
    if (!resetPoint || !vehicleManager) return;
    vehicleManager->carRigidbody->velocity = Vec3(0);  // The spin stays.
    Object().SetPosition(resetPoint->first);
    Object().SetRotation(resetPoint->second);
}

// Hides every flag under the parent before it shows the first, which is one of them; the other
// order would hide it again. Without a first flag, as when there was no race manager to give one,
// nothing changes.
void CarController::ResetFlag() {
    if (!currentFlag) return;
    if (SceneObject* nodes = currentFlag->Object().Parent()) {
        for (SceneObject& node : nodes->Children()) SetShown(&node, false);
    }
    SetShown(&currentFlag->Object(), true);
}

}  // namespace game
