/*
 * Turns the driver's controls and the body's motion into forces on one rigid body, once per
 * physics step. Step first sets the centre of mass and takes the car's axes, then measures the
 * motion, from which the assist, the drive force and the wheelspin follow. All wheels look for the
 * ground before any of them pushes; air and assists come last, since the assists need the sum of
 * the tyre forces. The assist, the wheelspin and each wheel's standing hold carry over from step
 * to step, so one object must serve one car.
 */
#include "platform/vehicle/vehicle_dynamics.h"

#include "engine/scene/scene_object.h"
#include "platform/vehicle/drivetrain.h"

namespace Korvex {
namespace {

using engine::kGravity;
using engine::kPhysicsStep;
using engine::Vec2;
using engine::Vec3;

// The body.
const Vec3 kUnitInertia{1.5f, 1.7f, 0.5f};
// The front axle's share therefore runs from 0.5 - 0.125 = 0.375 to 0.625, and neither axle is
// ever without weight.
constexpr float kWeightShift = 0.25f;  ///< Of the weight, over the whole range of `centerOfMassPosition`.
constexpr float kMassHeight = 0.45f;
// An offset of -1 gives a height of 0.30 m and an offset of 1 gives 0.60 m.
constexpr float kMassHeightRange = 0.15f;
/// Tyres push at this share of the height of the centre of mass; from the ground they could roll a tall car.
constexpr float kRollCentre = 0.6f;
constexpr float kAeroShift = 0.3f;     ///< Of the wheelbase, over the whole range of `aeroBalance`.
constexpr float kAirborneDamping = 3;  ///< 1/s.
/// Of the drive that a drift points sideways, this share pushes the car on. Else a weak car bogs down uphill.
constexpr float kDriftThrust = 0.3f;

// The tyres.
constexpr float kRayHeadroom =
    0.2f;  ///< Metres above the hub, so that a hard landing still finds the ground.
// At 0.5, ground tilted 60° or more from the floor does not carry a wheel.
constexpr float kSteepestGround = 0.5f;  ///< The cosine of its angle to the car's floor.
constexpr float kFrontPeakSlipAngle = 0.1f;
constexpr float kRearPeakSlipAngle = 0.06f;
constexpr float kGripShift = 0.5f;
// In multiples of a wheel's load at rest.
constexpr float kMostUsefulLoads = 2;
constexpr float kWheelspinSlew = 60;  ///< m/s².
constexpr float kStandingSpeed = 0.8f;
constexpr float kLeastSlipSpeed = 3;  ///< Below it, a slip's direction means little.

/// One wheel's share of what a balance divides between the axles.
float WheelShare(float balance, std::size_t index) {
    // Halved because an axle has two wheels, so the four shares add up to 1. A balance of 0.65
    // gives 0.325 to each front wheel and 0.175 to each rear one.
    return (IsFrontWheel(index) ? balance : 1 - balance) / 2;
}

// Removes the part of `v` along the normal, which must have unit length.
Vec3 AlongGround(Vec3 v, Vec3 normal) { return v - normal * glm::dot(v, normal); }

}  // namespace

/// Where the car is in this step.
struct VehicleDynamics::Frame {
    // The object's position, from which the wheel mounts are measured, not the centre of mass.
    Vec3 origin;
    engine::Quat rotation;
    Vec3 right;
    Vec3 up;
    Vec3 forward;
    float wheelbase;
    float frontWeight;  ///< A share.
};

void VehicleDynamics::Step(const Chassis& chassis, const VehicleControls& controls,
                           engine::Physics& physics) {
    const VehicleParameters& car = chassis.car;
    const Frame frame = Balance(chassis);
    Measure(chassis, frame);
    // Needs the motion of this step, and must come before Looseness, SteerAngle and RearGrip are
    // asked for below.
    assist.Update(car, controls, motion);

    driveForce = DriveForce(car, controls.throttleInput, motion.forwardSpeed);
    // With no looseness only the launch's share of the wheelspin counts; at full looseness, all of
    // it.
    const float loose = std::lerp(LaunchSpinShare(car, motion.speed), 1.0f, assist.Looseness());
    // Wheelspin builds up and dies away gradually: a change of 15 m/s takes a quarter of a second.
    wheelspin = engine::MoveTowards(wheelspin, loose * LooseWheelspin(car, driveForce),
                                    kWheelspinSlew * kPhysicsStep);
    const float steerAngle =
        glm::degrees(assist.SteerAngle(car, controls.steerInput, motion, frame.wheelbase));

    // Every wheel's rise must be fresh before the loop, because the anti-roll bar compares a wheel
    // with its neighbour. Inside the loop, the first wheel of an axle would see the other's rise
    // from the step before.
    FindGround(chassis, frame, physics);
    Vec3 tireForce(0);
    for (std::size_t i = 0; i < kWheelCount; ++i) {
        Wheel& wheel = *chassis.wheels[i];
        wheel.steerAngle = IsFrontWheel(i) ? steerAngle : 0;
        wheel.isDriven = WheelShare(car.driveBalance, i) > 0;
        // A wheel in the air is still steered, but adds no force and keeps its last angular
        // velocity.
        if (wheel.hit) tireForce += ApplyWheel(chassis, frame, controls, i);
    }
    ApplyAir(chassis, frame);
    ApplyAssists(chassis, frame, tireForce);
}

// Redone each step, so changed parameters take effect at the next one. One wheel stands for each
// axle, which relies on both wheels of an axle being mounted equally far forward.
VehicleDynamics::Frame VehicleDynamics::Balance(const Chassis& chassis) {
    const Wheel& front = *chassis.wheels.front();
    const Wheel& rear = *chassis.wheels.back();
    const float frontWeight =
        0.5f + kWeightShift * (engine::Clamp01(chassis.car.centerOfMassPosition) - 0.5f);
    const float height = kMassHeight + kMassHeightRange * chassis.car.centerOfMassHeightOffset;

    engine::RigidBody& body = chassis.body;
    // The height counts from the bottom of the rear wheel at rest, not from the car's origin.
    body.centerOfMass = {0, rear.mount.y - rear.radius + height,
                         std::lerp(rear.mount.z, front.mount.z, frontWeight)};
    body.unitInertia = kUnitInertia;
    body.levelImpacts = true;

    const engine::Quat rotation = body.Object().Rotation();
    return {.origin = body.Object().Position(),
            .rotation = rotation,
            .right = rotation * engine::kRight,
            .up = rotation * engine::kUp,
            .forward = rotation * engine::kForward,
            .wheelbase = front.mount.z - rear.mount.z,
            .frontWeight = frontWeight};
}

void VehicleDynamics::Measure(const Chassis& chassis, const Frame& frame) {
    const float forward = glm::dot(chassis.body.velocity, frame.forward);
    const float sideways = glm::dot(chassis.body.velocity, frame.right);
    const float yawRate = glm::dot(chassis.body.angularVelocity, frame.up);
    // An axle's sideways speed is the car's plus what the yaw adds at that distance from the
    // centre of mass. The absolute forward speed keeps the angle within 90° either way when the
    // car reverses.
    const auto slipAngle = [&](float ahead) {
        return std::atan2(-sideways - yawRate * ahead, std::abs(forward));
    };

    motion.speed = std::hypot(forward, sideways);
    motion.forwardSpeed = forward;
    // Positive when the car moves to the left of its nose: 20 m/s forwards and 5 m/s to the left
    // give 14°. At 1 m/s or less the direction is mostly noise, so it counts as none.
    motion.driftAngle = motion.speed > 1 ? std::atan2(-sideways, forward) : 0;
    // The centre of mass lies nearer the heavier axle. With a wheelbase of 2.5 m and 0.6 of the
    // weight in front, the rear axle is 1.5 m behind it and the front axle 1 m ahead.
    motion.rearSlipAngle = slipAngle(-frame.wheelbase * frame.frontWeight);
    motion.frontSlipAngle = slipAngle(frame.wheelbase * (1 - frame.frontWeight));
    motion.yawRate = yawRate;
}

void VehicleDynamics::FindGround(const Chassis& chassis, const Frame& frame, engine::Physics& physics) {
    for (Wheel* wheel : chassis.wheels) {
        const float toRestingGround = kRayHeadroom + wheel->radius;
        // The ray ends where the rise equals Droop, the value a wheel in the air gets, so the rise
        // does not jump when contact is lost at full droop. The car's own body is ignored, since
        // the ray starts within it.
        const auto ground =
            physics.Raycast({.origin = frame.origin + frame.rotation * wheel->mount + frame.up * kRayHeadroom,
                             .direction = -frame.up,
                             .range = toRestingGround - wheel->suspension.Droop(),
                             .ignored = &chassis.body});
        if (ground && glm::dot(ground->normal, frame.up) > kSteepestGround) {
            // With a radius of 0.318 m the resting distance is 0.518 m; ground found at 0.468 m
            // means the hub has risen 0.05 m.
            wheel->rise = toRestingGround - ground->distance;
            wheel->hit = WheelHit{.point = ground->point, .normal = ground->normal};
        } else {
            wheel->rise = wheel->suspension.Droop();
            wheel->hit.reset();
            wheel->standing.Release();
        }
    }
}

// The wheel must have a hit. The result leaves out the spring's push along the normal, because
// ApplyAssists wants only what bends or changes the car's path.
Vec3 VehicleDynamics::ApplyWheel(const Chassis& chassis, const Frame& frame, const VehicleControls& controls,
                                 std::size_t index) const {
    engine::RigidBody& body = chassis.body;
    Wheel& wheel = *chassis.wheels[index];
    WheelHit& hit = *wheel.hit;

    const Vec3 velocity = body.PointVelocity(hit.point);
    const float restLoad = body.mass * kGravity * WheelShare(frame.frontWeight, index);
    // `index ^ 1` is the other wheel of the axle: 0 and 1, 2 and 3. Rises of 0.05 and 0.02 m with
    // a bar of 8000 N/m give 240 N here and -240 N there, so the bar shifts load without adding
    // any.
    const float barForce = chassis.car.antiRoll * (wheel.rise - chassis.wheels[index ^ 1]->rise);
    // The second argument is the speed at which the wheel closes on the ground, positive while the
    // spring is being compressed.
    hit.load = wheel.suspension.Load(wheel.rise, -glm::dot(velocity, hit.normal), restLoad, barForce);
    hit.velocity = AlongGround(velocity, hit.normal);
    body.AddForceAtPosition(hit.normal * hit.load, hit.point);

    const Vec3 heading = engine::AngleAxis(wheel.steerAngle, frame.up) * frame.forward;
    const Vec3 ahead = engine::Direction(AlongGround(heading, hit.normal), heading);
    const Vec3 aside = glm::cross(hit.normal, ahead);
    // Demand reads the hit's load, so it must follow the suspension. It leaves the velocity to be
    // filled in here, x to the right and y ahead.
    TireDemand demand = Demand(chassis, controls, index, restLoad);
    demand.velocity = {glm::dot(velocity, aside), glm::dot(velocity, ahead)};

    TireResponse response;
    // Near standstill a slip has no steady direction, so the tyre holds its place instead of
    // rolling. Any drive ends the hold, unless the handbrake is on.
    if (motion.speed < kStandingSpeed && (driveForce == 0 || controls.handbrakeInput > 0)) {
        response.force = wheel.standing.Hold(demand.velocity, demand.grip, restLoad / kGravity);
    } else {
        wheel.standing.Release();
        response = RollTire(demand);
    }
    // The floor of 3 m/s keeps creeping from looking like a slide: 0.5 m/s straight sideways gives
    // 0.17, not 1.
    hit.sidewaysSlip = demand.velocity.x / std::max(glm::length(demand.velocity), kLeastSlipSpeed);
    hit.forwardSlip = response.forwardSlip;
    hit.slipSpeed = std::hypot(demand.velocity.x, response.forwardSlip);
    // The tread moves at the ground's speed plus the slip: 20 m/s with 2 m/s of wheelspin on a
    // 0.318 m wheel is about 69 rad/s. A slip that cancels the ground speed gives a locked wheel.
    wheel.angularVelocity = (demand.velocity.y + response.forwardSlip) / wheel.radius;

    const Vec3 force = aside * response.force.x + ahead * response.force.y;
    const float massHeight = glm::dot(body.WorldCenterOfMass() - hit.point, frame.up);
    body.AddForceAtPosition(force, hit.point + frame.up * (kRollCentre * massHeight));
    return force;
}

TireDemand VehicleDynamics::Demand(const Chassis& chassis, const VehicleControls& controls, std::size_t index,
                                   float restLoad) const {
    const VehicleParameters& car = chassis.car;
    const Wheel& wheel = *chassis.wheels[index];
    const bool isFront = IsFrontWheel(index);
    const float load = wheel.hit->load;
    // A balance of 0.7 gives 0.1: the front grips at 1.1 and the rear at 0.9, before the assist's
    // factor.
    const float gripShift = kGripShift * (car.tireFrictionBalance - 0.5f);
    const float axleGrip =
        isFront ? 1 + gripShift : (1 - gripShift) * assist.RearGrip(car, controls.steerInput);
    const float driveShare = WheelShare(car.driveBalance, index);
    const float pedal = controls.brakeInput * car.maxBrakeForce * WheelShare(car.brakeBalance, index);
    // Dividing by gravity turns the load at rest into the mass the wheel carries, so the four
    // wheels together slow the whole car at one rate, whichever of them are driven.
    const float coasting = driveForce == 0 ? EngineBraking(motion.speed) * restLoad / kGravity : 0;

    // Grip stops growing at twice the load at rest: with 3000 N at rest, a landing at 9000 N grips
    // as 6000 N would. Wheelspin is whole for a wheel with a quarter of the drive or more, and
    // falls to 0 for an undriven one.
    TireDemand demand{.grip = car.tireFriction * axleGrip * CamberGrip(wheel.camber) *
                              std::min(load, kMostUsefulLoads * restLoad),
                      .peakSlipAngle = isFront ? kFrontPeakSlipAngle : kRearPeakSlipAngle,
                      .drive = driveForce * driveShare,
                      .brake = pedal + coasting + car.rollingResistance * load,
                      .wheelspin = wheelspin * std::min(1.0f, 4 * driveShare)};
    if (demand.grip > 0) demand.lockSlip = BrakeLockSlip(car, pedal / demand.grip, motion.forwardSpeed);
    // The handbrake works on the rear wheels alone. Half pulled, it halves their drive and
    // wheelspin, and its slip comes on top of the pedal's.
    if (!isFront) {
        demand.drive *= 1 - controls.handbrakeInput;
        demand.wheelspin *= 1 - controls.handbrakeInput;
        demand.lockSlip += controls.handbrakeInput * HandbrakeSlip(car, motion.forwardSpeed);
    }
    return demand;
}

void VehicleDynamics::ApplyAir(const Chassis& chassis, const Frame& frame) {
    engine::RigidBody& body = chassis.body;
    const float forward = glm::dot(body.velocity, frame.forward);
    // A balance of 0.5 presses at the centre of mass; 1 moves the point 0.15 of the wheelbase
    // ahead of it, which loads the front axle.
    const Vec3 pressureCentre = body.WorldCenterOfMass() + frame.forward * (frame.wheelbase * kAeroShift *
                                                                            (chassis.car.aeroBalance - 0.5f));
    // Velocity times its own length grows with the square of the speed: at 40 m/s, 0.4 makes 640
    // N.
    body.AddForce(-body.velocity * (chassis.car.aeroDrag * glm::length(body.velocity)));
    body.AddForceAtPosition(-frame.up * (chassis.car.aeroDownforce * forward * forward), pressureCentre);
}

void VehicleDynamics::ApplyAssists(const Chassis& chassis, const Frame& frame, Vec3 tireForce) const {
    engine::RigidBody& body = chassis.body;
    const auto grounded =
        std::ranges::count_if(chassis.wheels, [](const Wheel* w) { return w->hit.has_value(); });
    if (grounded < 2) {
        // So that a jump ends on the wheels.
        body.angularVelocity *= 1 - kAirborneDamping * kPhysicsStep;
        return;
    }
    // Reversing gives none. At a drift angle of 30° half the drive points sideways: of 5800 N that
    // is 2900 N, and full looseness returns 870 N along the path.
    const float sidewaysDrive = std::max(0.0f, driveForce) * std::abs(std::sin(motion.driftAngle));
    body.AddForce(engine::Direction(body.velocity) * (kDriftThrust * assist.Looseness() * sidewaysDrive));

    // The tyres and the slope's pull along the car's floor; air and drift thrust are left out.
    const Vec3 acceleration = tireForce / body.mass + AlongGround(-kGravity * engine::kUp, frame.up);
    // How fast the direction of travel turns, in rad/s: 10 m/s² to the right at 20 m/s is 0.5. The
    // floor of 1 avoids a division by zero at rest.
    const float pathRate = glm::dot(glm::cross(frame.up, body.velocity), acceleration) /
                           std::max(motion.speed * motion.speed, 1.0f);
    // Must use the same inertia as Balance gives the body, or the car would not reach the
    // acceleration asked for.
    body.AddTorque(frame.up *
                   (body.mass * kUnitInertia.y * assist.YawAcceleration(chassis.car, motion, pathRate)));
}

}  // namespace Korvex
