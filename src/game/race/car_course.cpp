#include "engine/physics/rigid_body.h"
#include "game/data/data_manager.h"
#include "game/race/car_controller.h"
#include "game/race/game_manager.h"
#include "game/race/race_room.h"
#include "game/race/vehicle/vehicle_manager.h"

// The car's side of the course: its set-up for the race, the triggers it passes and its reset point.
namespace game {

void CarController::Initialize() {
    const GameManager* race = GameManager::Instance();
    if (race && viewId != 0) {
        playerName = race->Room().NicknameOf(race->Room().Service().OwnerOf(viewId));
    }
    if (const DataManager* data = DataManager::Instance()) mapMode = data->GetMapMode();
    gameState = GameState::RACING;
}

void CarController::OnTrigger(engine::Collider& other) {
    const SceneObject& marker = other.Object();
    if (marker.tag == "ResetPosition") resetPoint = std::pair{marker.Position(), marker.Rotation()};
    if (marker.tag == "Wall") isTouchWall = true;
}

void CarController::ResetCarPosition() {
    if (!resetPoint || !vehicleManager) return;
    vehicleManager->carRigidbody->velocity = Vec3(0);
    Object().SetPosition(resetPoint->first);
    Object().SetRotation(resetPoint->second);
}

void CarController::ResetFlag() {}

}  // namespace game
