#pragma once

#include <string>

namespace game {

inline constexpr int kMaxUpgradeLevel = 5;

enum class UpgradeCategory { ENGINE, ACCELERATION, SUSPENSION, HANDLING, CHASSIS, BRAKE };

/// One car's price, ownership, physics and upgrades. A value: read a copy, and store it back whole.
struct CarData {
    std::string name;
    bool unlocked = false;
    int index = 0;
    int price = 0;

    float mass = 0;  ///< kg.
    float centerOfMassPosition = 0;
    float centerOfMassHeightOffset = 0;
    float maxSpeedForward = 0;  ///< m/s.
    float maxSpeedReverse = 0;  ///< m/s.
    float tireFriction = 0;
    float antiRoll = 0;
    float maxSteerAngle = 0;  ///< Degrees.
    float aeroDrag = 0;
    float aeroDownforce = 0;
    float rollingResistance = 0;

    float maxDriveForce = 0;  ///< N.
    float maxDriveSlip = 0;
    float driveForceToMaxSlip = 0;
    float forceCurveShape = 0;

    float maxBrakeForce = 0;  ///< N.
    float brakeForceToMaxSlip = 0;
    float brakeMode = 0;  ///< 0 works by slip, anything else by ratio.
    float maxBrakeSlip = 0;
    float maxBrakeRatio = 0;
    float handbrakeMode = 0;  ///< Likewise.
    float maxHandbrakeSlip = 0;
    float maxHandbrakeRatio = 0;

    float driveBalance = 0;  ///< 0 drives the rear wheels, 1 the front.
    float brakeBalance = 0;
    float tireFrictionBalance = 0;
    float aeroBalance = 0;
    float handlingBias = 0;

    bool tractionControl = false;
    float tractionControlRatio = 0;
    bool brakeAssist = false;
    float brakeAssistRatio = 0;
    bool steeringLimit = false;
    float steeringLimitRatio = 0;
    bool steeringAssist = false;
    float steeringAssistRatio = 0;

    float suspensionFrontDistance = 0;  ///< Metres of travel.
    float suspensionFrontSpring = 0;
    float suspensionFrontDamper = 0;
    float suspensionBackDistance = 0;
    float suspensionBackSpring = 0;
    float suspensionBackDamper = 0;

    // Upgrade levels, from 0 to `kMaxUpgradeLevel`.
    int suspensionLevel = 0;
    int engineLevel = 0;
    int accelerationLevel = 0;
    int handlingLevel = 0;
    int chassisLevel = 0;
    int brakeLevel = 0;

    // The values at level 0, from which upgrades and tune-up ranges are computed.
    float defMaxSpeedForward = 0;
    float defMaxSpeedReverse = 0;
    float defMaxDriveForce = 0;
    float defMaxDriveSlip = 0;
    float defDriveForceToMaxSlip = 0;
    float defMass = 0;
    float defMaxBrakeForce = 0;
    float defMaxBrakeSlip = 0;
    float defMaxHandbrakeSlip = 0;
    float defSuspensionDistance = 0;
    float defSuspensionSpring = 0;
    float defSuspensionDamper = 0;

    float tireFrontOffset = 0;  ///< Metres outwards.
    float tireFrontCamber = 0;  ///< Degrees.
    float tireRearOffset = 0;
    float tireRearCamber = 0;

    float bestScore = 0;
    int unlockedMode = 0;  ///< The price is in gold when 0, else in diamonds.

    bool operator==(const CarData&) const = default;
};

}  // namespace game
