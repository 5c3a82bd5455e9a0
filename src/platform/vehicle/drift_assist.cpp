/*
 * Decides in each physics step whether a car is drifting and at what angle, and turns that into
 * steering, rear grip and yaw acceleration. Update moves the shared state: it starts a drift, lets
 * ChooseAngle move the target and then has ShouldEnd judge the result. SteerAngle, RearGrip,
 * YawAcceleration and Looseness read that state without changing it, so they need the Update of
 * the same step. Engagement blends between gripping and drifting, so that a change of mode doesn't
 * jolt the car.
 */
#include "platform/vehicle/drift_assist.h"

#include "engine/physics/physics.h"
#include "platform/vehicle/drivetrain.h"

namespace Korvex {
namespace {

using engine::InverseLerp;
using engine::kPhysicsStep;
using engine::MoveTowards;

constexpr float kDegree = engine::kPi / 180;

// Starting and ending.
constexpr float kSomeSteering = 0.2f;
constexpr float kFullLock = 0.7f;
constexpr float kPressed = 0.3f;
constexpr float kHandbrakeStartSpeed = 8;
constexpr float kThrottleStartSpeed = 11;
constexpr float kLockSeconds = 0.15f;
constexpr float kTractionLockSeconds = 0.4f;
constexpr float kEndSpeed = 5;
constexpr float kEndAngle = 8 * kDegree;
constexpr float kEndSeconds = 0.15f;
constexpr float kEngageRate = 6;
constexpr float kPowerRise = 10;
constexpr float kPowerFall = 0.9f;

// The angle. Points are given from 25 to 50 degrees, and more for more: the best car reaches the top of that.
constexpr float kBaseAngle = 31 * kDegree;
constexpr float kBiasAngle = 10 * kDegree;
constexpr float kWheelspinAngle = 7 * kDegree;
constexpr float kFullWheelspin = 23;
constexpr float kFullAngleSpeed = 14;
constexpr float kSlowAngleShare = 0.6f;
constexpr float kCoastAngleShare = 0.8f;
constexpr float kShallowAngle = 20 * kDegree;

// How fast it changes, per second.
constexpr float kSlowestSwing = 105 * kDegree;
constexpr float kFastestSwing = 155 * kDegree;
constexpr float kPoweredFade = 12 * kDegree;
constexpr float kCoastFade = 50 * kDegree;

// Holding it.
constexpr float kAngleGain = 40;
constexpr float kRateGain = 10;
constexpr float kMostYawAcceleration = 10;
constexpr float kGripDeadBand = 4 * kDegree;
constexpr float kExtraCountersteer = 20 * kDegree;
constexpr float kGripSteerMargin = 0.03f;
constexpr float kSlideSteerMargin = 0.1f;

// The rear tyres' grip.
constexpr float kSpareGrip = 1.2f;
constexpr float kOpeningGrip = 0.75f;
constexpr float kTighteningGrip = 1.05f;
constexpr float kBiasGrip = 0.15f;

/// The aids leave a car alone while it parks or reverses.
float Authority(const Motion& motion) {
    return motion.forwardSpeed > 0 ? InverseLerp(3, 7, motion.speed) : 0;
}

// With a handling bias of 1 and full wheelspin this is 31 + 10 + 7 = 48 degrees. It uses the
// wheelspin of full drive force, so the angle doesn't waver with the pedal.
float WidestAngle(const VehicleParameters& car) {
    const float wheelspin = InverseLerp(0, kFullWheelspin, LooseWheelspin(car, car.maxDriveForce));
    return kBaseAngle + kBiasAngle * car.handlingBias + kWheelspinAngle * wheelspin;
}

}  // namespace

void DriftAssist::Update(const VehicleParameters& car, const VehicleControls& controls,
                         const Motion& motion) {
    const bool onThrottle = controls.throttleInput > kPressed;
    const bool powered = onThrottle || controls.handbrakeInput > kPressed;
    // It fills in 0.1 s but takes 1.1 s to run out: a lift of 0.2 s still leaves 0.82. The
    // handbrake counts as power too.
    power = MoveTowards(power, powered ? 1 : 0, (powered ? kPowerRise : kPowerFall) * kPhysicsStep);
    lockSeconds = onThrottle && std::abs(controls.steerInput) > kFullLock ? lockSeconds + kPhysicsStep : 0;

    if (!isDrifting && ShouldStart(car, controls, motion)) {
        isDrifting = true;
        // Starting from the angle that the car already has keeps YawAcceleration from seeing a
        // sudden error.
        target = std::clamp(motion.driftAngle, -WidestAngle(car), WidestAngle(car));
        straightSeconds = 0;
    }
    if (isDrifting) {
        ChooseAngle(car, controls.steerInput, motion);
        isDrifting = !ShouldEnd(controls.steerInput, motion);
    } else {
        // Looseness and RearGrip still read the target while engagement fades over 1/6 s, so it
        // swings back instead of dropping to zero.
        target = MoveTowards(target, 0, kFastestSwing * kPhysicsStep);
        targetRate = 0;
    }
    engagement = MoveTowards(engagement, isDrifting ? 1 : 0, kEngageRate * kPhysicsStep);
}

bool DriftAssist::ShouldStart(const VehicleParameters& car, const VehicleControls& controls,
                              const Motion& motion) const {
    if (controls.handbrakeInput > kPressed && std::abs(controls.steerInput) > kSomeSteering) {
        return motion.forwardSpeed > kHandbrakeStartSpeed;
    }
    const float traction = AidStrength(car.tractionControl, car.tractionControlRatio);
    return lockSeconds > kLockSeconds + kTractionLockSeconds * traction &&
           motion.forwardSpeed > kThrottleStartSpeed;
}

void DriftAssist::ChooseAngle(const VehicleParameters& car, float steer, const Motion& motion) {
    const bool isCountersteering = steer * target < 0;
    // With a widest angle of 40 degrees, full steering at 7 m/s without power asks for 40 * 0.6 *
    // 0.8 = 19.2 degrees; the speed share would be 0.5 but stops at 0.6.
    float goal = steer * WidestAngle(car) *
                 std::clamp(motion.speed / kFullAngleSpeed, kSlowAngleShare, 1.0f) *
                 std::lerp(kCoastAngleShare, 1.0f, power);
    // Without power, countersteering catches the slide instead of throwing it the other way.
    if (power == 0 && goal * target <= 0) goal = 0;

    float rate = std::lerp(kSlowestSwing, kFastestSwing, car.handlingBias);
    // Easing to a smaller angle is a slow fade, not a swing. With centred steering and full power,
    // 40 degrees fall to 20 at 12 a second, in about 1.7 s, and from there at 24 a second.
    if (!isCountersteering && std::abs(goal) < std::abs(target)) {
        rate = std::lerp(kCoastFade, kPoweredFade, power) * (std::abs(target) < kShallowAngle ? 2.0f : 1.0f);
    }
    const float next = MoveTowards(target, goal, rate * kPhysicsStep);
    targetRate = (next - target) / kPhysicsStep;
    target = next;
}

bool DriftAssist::ShouldEnd(float steer, const Motion& motion) {
    // While there is power, steering through zero to the other side doesn't count as straight, so
    // a change of direction keeps the drift alive.
    const bool isStraight = std::abs(target) < kEndAngle && (std::abs(steer) < kSomeSteering || power == 0);
    straightSeconds = isStraight ? straightSeconds + kPhysicsStep : 0;
    return straightSeconds > kEndSeconds || motion.speed < kEndSpeed || motion.forwardSpeed < 0;
}

float DriftAssist::Looseness() const { return engagement * InverseLerp(0, kShallowAngle, std::abs(target)); }

float DriftAssist::RearGrip(const VehicleParameters& car, float steer) const {
    // Steering away from the target's side counts as 0, the same as letting go.
    const float inwards = engine::Clamp01(target < 0 ? -steer : steer);
    const float drifting = std::lerp(kOpeningGrip, kTighteningGrip + kBiasGrip * car.handlingBias, inwards);
    return std::lerp(kSpareGrip, std::lerp(1.0f, drifting, Looseness()), engagement);
}

float DriftAssist::Sliding(const Motion& motion) const {
    // A slide that didn't start as a drift counts as well: 10 degrees of rear slip give 0.5.
    const float unasked = InverseLerp(6 * kDegree, 14 * kDegree, std::abs(motion.rearSlipAngle));
    return std::max(engagement, unasked) * Authority(motion);
}

float DriftAssist::SteerAngle(const VehicleParameters& car, float steer, const Motion& motion,
                              float wheelbase) const {
    const float sliding = Sliding(motion);
    const float fullLock = car.maxSteerAngle * kDegree;
    // The steering angle for the tightest circle that the tyres can hold: wheelbase over radius,
    // where the radius is speed² / (friction * gravity). The floor of 1 keeps it finite at a
    // standstill.
    const float tightestTurn =
        wheelbase * car.tireFriction * engine::kGravity / std::max(motion.speed * motion.speed, 1.0f);
    const float usable = std::lerp(tightestTurn + kGripSteerMargin, kSlideSteerMargin, sliding);
    const float lock = std::lerp(fullLock, std::min(fullLock, usable),
                                 AidStrength(car.steeringLimit, car.steeringLimitRatio));

    const float follow = std::lerp(0.92f, 0.97f, AidStrength(car.steeringAssist, car.steeringAssistRatio));
    const float most = fullLock + kExtraCountersteer;
    // Subtracting the front slip angle turns the wheels towards the direction of travel in a
    // slide, by up to 20 degrees past normal lock.
    return std::clamp(steer * lock - follow * sliding * motion.frontSlipAngle, -most, most);
}

float DriftAssist::YawAcceleration(const VehicleParameters& car, const Motion& motion, float pathRate) const {
    // Outside a drift the first 4 degrees are forgiven: a rear slip of 10 against a target of 0
    // leaves an error of 6, and one of 3 leaves none.
    const float error = isDrifting ? target - motion.driftAngle
                                   : MoveTowards(target - motion.rearSlipAngle, 0, kGripDeadBand);
    // Yaw rate less path rate is how fast the drift angle itself is changing.
    const float rateError = targetRate / 2 - (motion.yawRate - pathRate);
    const float wanted = kAngleGain * error + kRateGain * Sliding(motion) * rateError;
    const float firmness = std::lerp(0.8f, 0.95f, AidStrength(car.steeringAssist, car.steeringAssistRatio));
    return Authority(motion) * firmness * std::clamp(wanted, -kMostYawAcceleration, kMostYawAcceleration);
}

}  // namespace Korvex
