#include "game/data/rules/tuneup.h"

#include <array>

#include "game/data/rules/rounding.h"

namespace game {
namespace {

using enum TuneupSliderIndex;

struct Limits {
    float minimum;
    float maximum;
};

float Power(int level, float exponent) { return std::pow(static_cast<float>(level), exponent); }
float Level(int level) { return static_cast<float>(level); }
float TopSpeed(const CarData& c) { return c.defMaxSpeedForward + Power(c.engineLevel, 1.5f); }

Limits Unit(const CarData& /*c*/) { return {0, 1}; }
Limits ComPosition(const CarData& /*c*/) { return {0.1f, 0.9f}; }
Limits ComHeight(const CarData& /*c*/) { return {-1, 1}; }
Limits FrictionBalance(const CarData& /*c*/) { return {0.3f, 0.7f}; }
Limits Weight(const CarData& c) { return {Round(c.defMass - 10 * Power(c.chassisLevel, 2)), c.defMass}; }
Limits Offset(const CarData& c) {
    return {-0.02f * Level(c.suspensionLevel), 0.02f * Level(c.suspensionLevel)};
}
Limits Camber(const CarData& c) { return {0, 4 * Level(c.suspensionLevel)}; }
Limits Travel(const CarData& c) { return {0.2f + Offset(c).minimum, 0.2f + Offset(c).maximum}; }

Limits Spring(const CarData& c) {
    return {Round(c.defSuspensionSpring - 3500 * Power(c.suspensionLevel, 1.2f)), c.defSuspensionSpring};
}
Limits Damper(const CarData& c) {
    return {Round(c.defSuspensionDamper - 350 * Power(c.suspensionLevel, 1.2f)), c.defSuspensionDamper};
}
Limits Forward(const CarData& c) {
    return {RoundToHundredths(c.defMaxSpeedForward), RoundToHundredths(TopSpeed(c))};
}
Limits Reverse(const CarData& c) {
    return {RoundToHundredths(c.defMaxSpeedReverse), RoundToHundredths(TopSpeed(c) / 3)};
}
Limits DriveForce(const CarData& c) {
    return {c.defMaxDriveForce,
            Round(c.defMaxDriveForce + c.defMaxDriveForce / 60 * Power(c.accelerationLevel, 1.7f))};
}
Limits DriveSlip(const CarData& c) { return {c.defMaxDriveSlip, c.defMaxDriveSlip + Level(c.handlingLevel)}; }
Limits ForceToSlip(const CarData& c) {
    const float base = c.defDriveForceToMaxSlip;
    return {-base, -Round(base + Power(c.handlingLevel, 2) * (base / -70))};
}
Limits BrakeForce(const CarData& c) {
    return {c.defMaxBrakeForce,
            Round(c.defMaxBrakeForce + c.defMaxBrakeForce / 50 * Power(c.brakeLevel, 1.7f))};
}
Limits BrakeSlip(const CarData& c) { return {c.defMaxBrakeSlip, c.defMaxBrakeSlip + Level(c.brakeLevel)}; }
Limits HandbrakeSlip(const CarData& c) {
    return {c.defMaxHandbrakeSlip, c.defMaxHandbrakeSlip + Level(c.brakeLevel)};
}

struct Setting {
    float CarData::*field;
    Limits (*limits)(const CarData&);
    std::optional<int> dailyTask;
};

/// By `TuneupSliderIndex`.
constexpr std::array<Setting, kTuneupSliderCount> kSettings{{
    {&CarData::centerOfMassPosition, ComPosition, 17},
    {&CarData::centerOfMassHeightOffset, ComHeight, 17},
    {&CarData::mass, Weight, {}},
    {&CarData::suspensionFrontDistance, Travel, 18},
    {&CarData::suspensionFrontSpring, Spring, 18},
    {&CarData::suspensionFrontDamper, Damper, 18},
    {&CarData::suspensionBackDistance, Travel, 18},
    {&CarData::suspensionBackSpring, Spring, 18},
    {&CarData::suspensionBackDamper, Damper, 18},
    {&CarData::maxSpeedForward, Forward, 20},
    {&CarData::maxSpeedReverse, Reverse, 20},
    {&CarData::maxDriveForce, DriveForce, 21},
    {&CarData::maxDriveSlip, DriveSlip, 22},
    {&CarData::driveForceToMaxSlip, ForceToSlip, 22},
    {&CarData::maxBrakeForce, BrakeForce, 23},
    {&CarData::maxBrakeSlip, BrakeSlip, 23},
    {&CarData::maxHandbrakeSlip, HandbrakeSlip, {}},
    {&CarData::brakeBalance, Unit, 24},
    {&CarData::tireFrictionBalance, FrictionBalance, 24},
    {&CarData::aeroBalance, Unit, 24},
    {&CarData::handlingBias, Unit, 24},
    {&CarData::tractionControlRatio, Unit, 25},
    {&CarData::brakeAssistRatio, Unit, 25},
    {&CarData::steeringLimitRatio, Unit, 25},
    {&CarData::steeringAssistRatio, Unit, 25},
    {&CarData::tireFrontOffset, Offset, 19},
    {&CarData::tireFrontCamber, Camber, 19},
    {&CarData::tireRearOffset, Offset, 19},
    {&CarData::tireRearCamber, Camber, 19},
}};

const Setting* FindSetting(TuneupSliderIndex slider) {
    const auto index = static_cast<std::size_t>(slider);
    return index < kSettings.size() ? &kSettings[index] : nullptr;
}

}  // namespace

std::optional<SliderRange> TuneupRange(const CarData& car, TuneupSliderIndex slider) {
    const Setting* setting = FindSetting(slider);
    if (!setting) return std::nullopt;
    const auto [minimum, maximum] = setting->limits(car);
    const float value = car.*setting->field;
    return SliderRange{minimum, maximum, slider == DRIVE_FORCE_TO_MAX_SLIP ? -value : value};
}

std::optional<int> Tune(CarData& car, TuneupSliderIndex slider, float value) {
    const Setting* setting = FindSetting(slider);
    if (!setting || slider == HANDBRAKE_SLIP) return std::nullopt;
    car.*setting->field = slider == DRIVE_FORCE_TO_MAX_SLIP ? std::abs(value) : value;
    if (slider == BRAKE_SLIP) car.maxHandbrakeSlip = value;
    return setting->dailyTask;
}

}  // namespace game
