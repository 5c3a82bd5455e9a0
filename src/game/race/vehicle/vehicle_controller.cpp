/*
 * Copies a car record into the body, the driving parameters and the four wheels, and runs the
 * car's simulation in each physics step. A step first locates the wheels, then clamps the inputs
 * written to the public fields, and only then hands everything to `dynamics`. That state also
 * answers `speed()` and `driftAngle()`, and it is cleared when the car is reset or disabled. The
 * wheels are looked up by whichever of `SetupCarData` and `OnCreate` runs first.
 */
#include "game/race/vehicle/vehicle_controller.h"

#include "engine/scene/loading/scene_fields.h"

namespace Korvex {
namespace {

using engine::Vec3;

constexpr float kShowOffSteerAngle = -20;
constexpr float kSoftestImpact = 0.75f;  ///< m/s.
constexpr float kResetLift = 0.2f;       ///< Metres above where the centre of mass was.

// The record holds the mode as a number: 0 picks `Slip`, and every other value, such as 1 or 2,
// picks `Ratio`.
BrakeMode ModeOf(float value) { return value == 0 ? BrakeMode::Slip : BrakeMode::Ratio; }

// The result replaces the whole set of parameters, so one left out here would fall back to its
// default instead of keeping the car's previous value.
VehicleParameters ParametersOf(const game::CarData& car) {
    return {
        .centerOfMassPosition = car.centerOfMassPosition,
        .centerOfMassHeightOffset = car.centerOfMassHeightOffset,
        .maxSpeedForward = car.maxSpeedForward,
        .maxSpeedReverse = car.maxSpeedReverse,
        .tireFriction = car.tireFriction,
        .antiRoll = car.antiRoll,
        .maxSteerAngle = car.maxSteerAngle,
        .aeroDrag = car.aeroDrag,
        .aeroDownforce = car.aeroDownforce,
        .rollingResistance = car.rollingResistance,
        .maxDriveForce = car.maxDriveForce,
        .maxDriveSlip = car.maxDriveSlip,
        .driveForceToMaxSlip = car.driveForceToMaxSlip,
        .forceCurveShape = car.forceCurveShape,
        .maxBrakeForce = car.maxBrakeForce,
        .brakeForceToMaxSlip = car.brakeForceToMaxSlip,
        .brakeMode = ModeOf(car.brakeMode),
        .maxBrakeSlip = car.maxBrakeSlip,
        .maxBrakeRatio = car.maxBrakeRatio,
        .handbrakeMode = ModeOf(car.handbrakeMode),
        .maxHandbrakeSlip = car.maxHandbrakeSlip,
        .maxHandbrakeRatio = car.maxHandbrakeRatio,
        .driveBalance = car.driveBalance,
        .brakeBalance = car.brakeBalance,
        .tireFrictionBalance = car.tireFrictionBalance,
        .aeroBalance = car.aeroBalance,
        .handlingBias = car.handlingBias,
        .tractionControl = car.tractionControl,
        .tractionControlRatio = car.tractionControlRatio,
        .brakeAssist = car.brakeAssist,
        .brakeAssistRatio = car.brakeAssistRatio,
        .steeringLimit = car.steeringLimit,
        .steeringLimitRatio = car.steeringLimitRatio,
        .steeringAssist = car.steeringAssist,
        .steeringAssistRatio = car.steeringAssistRatio,
    };
}

// Left and right mirror each other through `side`: an offset of 0.1 puts a left wheel's parent at
// x = -0.1 and a right one's at 0.1, and camber tilts the two in opposite senses.
void SetupWheel(WheelCollider& wheel, std::size_t index, const game::CarData& car) {
    const bool isFront = IsFrontWheel(index);
    const float side = IsLeftWheel(index) ? -1 : 1;
    wheel.suspension =
        isFront
            ? Suspension{car.suspensionFrontDistance, car.suspensionFrontSpring, car.suspensionFrontDamper}
            : Suspension{car.suspensionBackDistance, car.suspensionBackSpring, car.suspensionBackDamper};
    // The offset moves the parent and the camber turns the wheel's own object. Each wheel needs a
    // parent to itself, since a shared one would keep only the last position written.
    wheel.Object().Parent()->local.position = {side * (isFront ? car.tireFrontOffset : car.tireRearOffset), 0,
                                               0};
    wheel.Object().local.rotation =
        engine::AngleAxis(side * (isFront ? car.tireFrontCamber : car.tireRearCamber), engine::kForward);
}

}  // namespace

void VehicleController::SetupCarData(const game::CarData& carData) {
    if (engine::RigidBody* body = cachedRigidbody()) body->mass = carData.mass;
    // Only the parameter base is assigned, so the driver's inputs and `IsShowOff` stay as they
    // are.
    static_cast<VehicleParameters&>(*this) = ParametersOf(carData);
    FindWheels();
    for (std::size_t i = 0; i < kWheelCount; ++i) SetupWheel(*wheels[i], i, carData);
}

void VehicleController::ResetVehicle() {
    engine::RigidBody* body = cachedRigidbody();
    if (!body) return;
    // Leaving out the height of the nose's direction drops pitch and roll but keeps the heading: a
    // nose along (0.6, 0.5, 0.6) ends up facing (0.6, 0, 0.6).
    const Vec3 heading = Object().Rotation() * engine::kForward;
    body->Teleport(body->WorldCenterOfMass() + engine::kUp * kResetLift,
                   engine::LookRotation({heading.x, 0, heading.z}));
    body->velocity = body->angularVelocity = Vec3(0);
    dynamics = {};
}

void VehicleController::Load(engine::SceneFields& fields) { fields.Link("wheels", wheels); }

void VehicleController::OnCreate() {
    engine::RigidBody* body = cachedRigidbody();
    if (!body) throw std::runtime_error("a car needs a RigidBody");
    FindWheels();

    // One handler serves new and lasting contacts, so a car already touching a wall still reports
    // a hard knock against it. The comparison is strict: exactly 0.75 m/s is dropped.
    const auto report = [this](const engine::Collision& collision) {
        if (collision.speed > kSoftestImpact) onImpact.Emit(collision);
    };
    body->onCollisionEnter.Connect(*this, report);
    body->onCollisionStay.Connect(*this, report);
}

void VehicleController::OnPhysicsStep() {
    engine::RigidBody* body = cachedRigidbody();
    if (!body || !body->IsRunning()) return;

    WheelSet set{};
    // The set must be complete before the simulation runs; one missing wheel ends the step here,
    // before any input is clamped.
    for (std::size_t i = 0; i < kWheelCount; ++i) {
        if (!wheels[i]) return;
        wheels[i]->Locate(Object());
        set[i] = wheels[i].Get();
    }
    ClampInputs();
    dynamics.Step({*this, *body, set}, *this, Service<engine::Physics>());
    for (std::size_t i = 0; i < kWheelCount; ++i) {
        // Set after the simulation, so that this angle is the one that stands, and before the pose
        // is recorded.
        if (IsShowOff && IsFrontWheel(i)) wheels[i]->steerAngle = kShowOffSteerAngle;
        wheels[i]->RecordPose();
    }
}

void VehicleController::FindWheels() {
    // The search fills the array from the front, so a set last wheel means that the search has
    // already succeeded or the scene linked it.
    if (wheels.back()) return;
    std::size_t found = 0;
    // Returning true at the fourth wheel ends the search, as a fifth would be written past the
    // array. The order in which wheels are met decides which one counts as front left, front right
    // and so on.
    Object().Search([&](const engine::SceneObject& part) {
        if (auto* wheel = part.Get<WheelCollider>()) wheels[found++] = wheel;
        return found == kWheelCount;
    });
    if (found < kWheelCount) throw std::runtime_error("a car needs four WheelColliders");
}

void VehicleController::ClampInputs() {
    steerInput = std::clamp(steerInput, -1.0f, 1.0f);
    throttleInput = std::clamp(throttleInput, -1.0f, 1.0f);
    brakeInput = IsShowOff ? 1 : engine::Clamp01(brakeInput);
    handbrakeInput = engine::Clamp01(handbrakeInput);
}

}  // namespace Korvex
