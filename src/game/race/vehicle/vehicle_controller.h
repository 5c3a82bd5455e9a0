#pragma once

#include <array>

#include "game/data/car_data.h"
#include "game/race/vehicle/wheel_collider.h"
#include "platform/vehicle/vehicle_dynamics.h"

namespace Korvex {

/// Makes the `RigidBody` on its object a car. Its parameters and the four inputs are its fields.
///
/// Fields: `wheels`. Without it, they are the first four `WheelCollider`s below the object.
class VehicleController : public engine::Component, public VehicleParameters, public VehicleControls {
public:
    /// Takes over a record's mass, parameters, suspension, tyre offsets and camber. Works while disabled too.
    void SetupCarData(const game::CarData& carData);
    /// Stands the car on its wheels where it is, at rest.
    void ResetVehicle();

    /// m/s along the nose; negative backwards.
    float speed() const { return dynamics.GetMotion().forwardSpeed; }
    /// Of the front wheels, in degrees to the right. It includes the aids' countersteering.
    float steerAngle() const { return wheels[0] ? wheels[0]->steerAngle : 0; }
    /// Degrees from the direction of travel to the nose; positive in a right-hand drift.
    float driftAngle() const { return glm::degrees(dynamics.GetMotion().driftAngle); }
    /// Null when the object has none.
    engine::RigidBody* cachedRigidbody() const { return Object().Get<engine::RigidBody>(); }

    /// Front left, front right, rear left, rear right.
    std::array<engine::Ref<WheelCollider>, kWheelCount> wheels;
    bool IsShowOff = false;  ///< Holds the brakes on and the front wheels turned.
    /// When the body hits something, as opposed to sliding along it.
    engine::Signal<const engine::Collision&> onImpact;

protected:
    void Load(engine::SceneFields& fields) override;
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDisable() override { dynamics = {}; }

private:
    void FindWheels();
    void ClampInputs();

    VehicleDynamics dynamics;
};

}  // namespace Korvex
