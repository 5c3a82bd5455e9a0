/*
 * Reads the on-screen axes in each physics step, keeps them in the public fields and passes them
 * to the car's controller. A button press is caught per frame and waits in `unflipRequested` for
 * the next step. The fields are passed on even while `controlable` is off, so other code can drive
 * the car by writing them.
 */
#include "game/race/vehicle/vehicle_input.h"

#include <utility>

#include "engine/physics/rigid_body.h"
#include "engine/scene/loading/scene_fields.h"
#include "platform/controls/touch_axes.h"

namespace game {
namespace {

constexpr float kRestSpeed = 0.1f;  ///< m/s.

}  // namespace

void VehicleInput::Load(SceneFields& fields) { fields.Read("controlable", controlable); }

void VehicleInput::OnFirstFrame() { vehicleController = Object().Get<Korvex::VehicleController>(); }

void VehicleInput::OnFrame() {
    if (controlable && Service<platform::TouchAxes>().GetButtonDown("Fire3")) unflipRequested = true;
}

void VehicleInput::OnPhysicsStep() {
    if (!vehicleController) return;
    if (controlable) {
        const auto& axes = Service<platform::TouchAxes>();
        Steer = axes.GetAxis("Horizontal");
        Accell = axes.GetAxis("Vertical");
        Handbrake = axes.GetAxis("Jump");
        // The exchange stands first so that it runs every time and clears the request, even if the
        // car is on its roof as well.
        if (std::exchange(unflipRequested, false) || IsFlipped()) Unflip();
    }
    vehicleController->steerInput = Steer;
    vehicleController->throttleInput = Accell;
    vehicleController->handbrakeInput = Handbrake;
    vehicleController->brakeInput = 0;
}

// The car's up axis points below the horizon once it leans more than 90 degrees. The speed limit
// leaves a car alone while it is still tumbling.
bool VehicleInput::IsFlipped() const {
    const engine::RigidBody* body = vehicleController->cachedRigidbody();
    return body && glm::length(body->velocity) < kRestSpeed && (Object().Rotation() * engine::kUp).y < 0;
}

void VehicleInput::Unflip() {
    // The nose keeps its direction, so only the roll goes.
    Object().SetRotation(engine::LookRotation(Object().Rotation() * engine::kForward));
}

}  // namespace game
