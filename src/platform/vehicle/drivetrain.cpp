/*
 * Works out drive force, wheel slip and slowing from a car's parameters and its speed. The
 * functions keep no state, so they depend on no order of calls. LooseWheelspin takes a drive force
 * such as DriveForce returns, and LaunchSpinShare gives the part of its slip that applies at low
 * speed.
 */
#include "platform/vehicle/drivetrain.h"

#include "engine/core/math.h"

namespace Korvex {
namespace {

using engine::Clamp01;
using engine::InverseLerp;

constexpr float kLaunchSpinShare = 0.5f;
constexpr float kLaunchEndSpeed = 12;
constexpr float kCoastBraking = 0.35f;
constexpr float kCrawlBraking = 2.5f;
constexpr float kCrawlSpeed = 1.5f;
constexpr float kCoastSpeed = 5;
constexpr float kLockOnset = 0.6f;  ///< Of the grip.

/// `part` of `whole`, up to all of it.
float Share(float part, float whole) { return part >= whole ? 1 : Clamp01(part / whole); }

}  // namespace

float DriveForce(const VehicleParameters& car, float throttle, float speed) {
    const float pace = throttle >= 0 ? Share(speed, car.maxSpeedForward) : Share(-speed, car.maxSpeedReverse);
    // A curve shape of 0 fades evenly, so half the top speed leaves half the force; a shape of 1
    // raises the pace to the fifth power and leaves 97%. Rolling against the throttle gives a pace
    // of 0, and so no fade.
    return throttle * car.maxDriveForce * (1 - std::pow(pace, 1 + 4 * Clamp01(car.forceCurveShape)));
}

float LooseWheelspin(const VehicleParameters& car, float driveForce) {
    return driveForce > 0 ? car.maxDriveSlip * Share(driveForce, car.driveForceToMaxSlip) : 0;
}

float LaunchSpinShare(const VehicleParameters& car, float speed) {
    const float traction = AidStrength(car.tractionControl, car.tractionControlRatio);
    return kLaunchSpinShare * (1 - traction) * InverseLerp(kLaunchEndSpeed, 0, speed);
}

float EngineBraking(float speed) {
    return std::lerp(kCrawlBraking, kCoastBraking, InverseLerp(kCrawlSpeed, kCoastSpeed, std::abs(speed)));
}

float BrakeLockSlip(const VehicleParameters& car, float gripShare, float speed) {
    const float locked = car.brakeMode == BrakeMode::Ratio
                             ? car.maxBrakeRatio * std::abs(speed)
                             : car.maxBrakeSlip * Share(car.maxBrakeForce, car.brakeForceToMaxSlip);
    // Nothing locks up to 0.6 of the grip, half the slip comes at 0.8, and full brake assist
    // removes it all.
    return locked * InverseLerp(kLockOnset, 1, gripShare) *
           (1 - AidStrength(car.brakeAssist, car.brakeAssistRatio));
}

float HandbrakeSlip(const VehicleParameters& car, float speed) {
    return car.handbrakeMode == BrakeMode::Ratio ? car.maxHandbrakeRatio * std::abs(speed)
                                                 : car.maxHandbrakeSlip;
}

}  // namespace Korvex
