#include "game/data/record_fields.h"

#define FIELD(name) RecordField<Record>(#name, &Record::name)

namespace game {

template <>
std::span<const RecordField<PlayerData>> FieldsOf<PlayerData>() {
    using Record = PlayerData;
    static constexpr RecordField<Record> kFields[]{
        FIELD(name),    FIELD(bestScore), FIELD(trophy),  FIELD(gold),
        FIELD(diamond), FIELD(star),      FIELD(version), FIELD(dailyWatch),
    };
    return kFields;
}

template <>
std::span<const RecordField<AchievementData>> FieldsOf<AchievementData>() {
    using Record = AchievementData;
    static constexpr RecordField<Record> kFields[]{
        FIELD(goldSpend),      FIELD(goldCollect),   FIELD(diamondSpend),
        FIELD(diamondCollect), FIELD(trophyCollect), FIELD(starCollect),
        FIELD(driftCount),     FIELD(carCount),      FIELD(bestScore),
    };
    return kFields;
}

template <>
std::span<const RecordField<MapData>> FieldsOf<MapData>() {
    using Record = MapData;
    static constexpr RecordField<Record> kFields[]{
        FIELD(name), FIELD(unlocked), FIELD(mode), FIELD(price), FIELD(bestScore),
    };
    return kFields;
}

template <>
std::span<const RecordField<CarData>> FieldsOf<CarData>() {
    using Record = CarData;
    static constexpr RecordField<Record> kFields[]{
        FIELD(name),
        FIELD(unlocked),
        FIELD(index),
        FIELD(price),
        FIELD(mass),
        FIELD(centerOfMassPosition),
        FIELD(centerOfMassHeightOffset),
        FIELD(maxSpeedForward),
        FIELD(maxSpeedReverse),
        FIELD(tireFriction),
        FIELD(antiRoll),
        FIELD(maxSteerAngle),
        FIELD(aeroDrag),
        FIELD(aeroDownforce),
        FIELD(rollingResistance),
        FIELD(maxDriveForce),
        FIELD(maxDriveSlip),
        FIELD(driveForceToMaxSlip),
        FIELD(forceCurveShape),
        FIELD(maxBrakeForce),
        FIELD(brakeForceToMaxSlip),
        FIELD(brakeMode),
        FIELD(maxBrakeSlip),
        FIELD(maxBrakeRatio),
        FIELD(handbrakeMode),
        FIELD(maxHandbrakeSlip),
        FIELD(maxHandbrakeRatio),
        FIELD(driveBalance),
        FIELD(brakeBalance),
        FIELD(tireFrictionBalance),
        FIELD(aeroBalance),
        FIELD(handlingBias),
        FIELD(tractionControl),
        FIELD(tractionControlRatio),
        FIELD(brakeAssist),
        FIELD(brakeAssistRatio),
        FIELD(steeringLimit),
        FIELD(steeringLimitRatio),
        FIELD(steeringAssist),
        FIELD(steeringAssistRatio),
        FIELD(suspensionFrontDistance),
        FIELD(suspensionFrontSpring),
        FIELD(suspensionFrontDamper),
        FIELD(suspensionBackDistance),
        FIELD(suspensionBackSpring),
        FIELD(suspensionBackDamper),
        FIELD(suspensionLevel),
        FIELD(engineLevel),
        FIELD(accelerationLevel),
        FIELD(handlingLevel),
        FIELD(chassisLevel),
        FIELD(brakeLevel),
        FIELD(defMaxSpeedForward),
        FIELD(defMaxSpeedReverse),
        FIELD(defMaxDriveForce),
        FIELD(defMaxDriveSlip),
        FIELD(defDriveForceToMaxSlip),
        FIELD(defMass),
        FIELD(defMaxBrakeForce),
        FIELD(defMaxBrakeSlip),
        FIELD(defMaxHandbrakeSlip),
        FIELD(defSuspensionDistance),
        FIELD(defSuspensionSpring),
        FIELD(defSuspensionDamper),
        FIELD(tireFrontOffset),
        FIELD(tireFrontCamber),
        FIELD(tireRearOffset),
        FIELD(tireRearCamber),
        FIELD(bestScore),
        FIELD(unlockedMode),
    };
    return kFields;
}

template <>
std::span<const RecordField<CarSkinData>> FieldsOf<CarSkinData>() {
    using Record = CarSkinData;
    static constexpr RecordField<Record> kFields[]{
        FIELD(name),
        FIELD(bodyColor),
        FIELD(windowColor),
        FIELD(rimColor),
        FIELD(caliperColor),
        FIELD(lampShadeColor),
        FIELD(bodyColorGlossy),
        FIELD(windowColorTint),
        FIELD(rimColorGlossy),
        FIELD(caliperColorGlossy),
        FIELD(lampShadeColorTint),
        FIELD(wheelTireHeight),
        FIELD(wheelRimDiameter),
        FIELD(wheelCaliperScale),
        FIELD(wheelRimIndex),
        FIELD(vinylSlotIndex),
        FIELD(liverySlotIndex),
        FIELD(useNeonLight),
        FIELD(useNeonFade),
        FIELD(neonColor),
        FIELD(spoilerIndex),
    };
    return kFields;
}

}  // namespace game
