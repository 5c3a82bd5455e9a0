#pragma once

namespace Korvex {

/// How much a locking wheel drags: by a speed, or by a share of the car's.
enum class BrakeMode { Slip, Ratio };

/// How a car drives. A balance runs from 0, all at the rear, to 1, all at the front. A slip is the speed of a
/// tyre's tread over the ground, in m/s.
struct VehicleParameters {
    float centerOfMassPosition = 0.5f;   ///< A balance.
    float centerOfMassHeightOffset = 0;  ///< From -1 to 1.
    float maxSpeedForward = 45;          ///< m/s.
    float maxSpeedReverse = 15;
    float tireFriction = 1;
    float antiRoll = 8000;       ///< N per metre of difference between an axle's springs.
    float maxSteerAngle = 35;    ///< Degrees.
    float aeroDrag = 0.4f;       ///< N per (m/s)².
    float aeroDownforce = 0.5f;  ///< Likewise.
    float rollingResistance = 0.015f;

    float maxDriveForce = 5800;  ///< N.
    float maxDriveSlip = 15;
    float driveForceToMaxSlip = 6000;
    float forceCurveShape = 0.3f;  ///< From 0 to 1: how long the force lasts as the speed rises.

    float maxBrakeForce = 8000;  ///< N.
    float brakeForceToMaxSlip = 8000;
    BrakeMode brakeMode = BrakeMode::Slip;
    float maxBrakeSlip = 3;
    float maxBrakeRatio = 0.5f;
    BrakeMode handbrakeMode = BrakeMode::Slip;
    float maxHandbrakeSlip = 10;
    float maxHandbrakeRatio = 1;

    float driveBalance = 0;
    float brakeBalance = 0.65f;
    float tireFrictionBalance = 0.5f;
    float aeroBalance = 0.5f;
    float handlingBias = 0.5f;  ///< From 0 to 1: wider drifts, and quicker changes of side.

    // The aids, each with its strength from 0 to 1.
    bool tractionControl = true;  ///< Less wheelspin, and longer before the throttle alone starts a drift.
    float tractionControlRatio = 0.5f;
    bool brakeAssist = true;  ///< Keeps braked wheels turning, and so steering.
    float brakeAssistRatio = 0.7f;
    bool steeringLimit = true;  ///< No more lock than the tyres can use at this speed.
    float steeringLimitRatio = 0.8f;
    bool steeringAssist = true;  ///< Countersteers, and holds a drift's angle more firmly.
    float steeringAssistRatio = 0.8f;
};

/// What the driver asks for.
struct VehicleControls {
    float steerInput = 0;     ///< From -1, left, to 1.
    float throttleInput = 0;  ///< From -1, backwards, to 1.
    float brakeInput = 0;     ///< From 0 to 1.
    float handbrakeInput = 0;
};

/// What an aid contributes: nothing while it is off.
constexpr float AidStrength(bool isOn, float ratio) { return isOn ? ratio : 0; }

}  // namespace Korvex
