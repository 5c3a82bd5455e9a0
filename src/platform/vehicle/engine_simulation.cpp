/*
 * Turns the speed of the driven wheels into a gear and smoothed revs. Step heats or cools the
 * engine first, because SelectGear adds that heat to the standing revs. It then limits how fast
 * the wheel revs may change, has SelectGear pick a gear from them, and eases the shown revs
 * towards the answer.
 */
#include "platform/vehicle/engine_simulation.h"

#include "engine/core/math.h"

namespace Korvex {
namespace {

constexpr float kRpmPerRadianASecond = 30 / engine::kPi;
constexpr float kStandingWheelRpm = 1;
constexpr float kLowestRpm = 10;
constexpr float kExtraCooling = 3;  // Idle revs a second.

struct Selection {
    int gear;
    float rpm;
};

/// First gear spans from idle to the gear-up revs, and each further one from the gear-down revs to there.
Selection SelectGear(const EngineSettings& settings, float wheelRpm, float heatRpm) {
    const float driven = wheelRpm * settings.wheelsToEngineRatio;
    // Tested before the sign, so that a car trembling at rest stays in 0 instead of flicking into
    // reverse.
    if (std::abs(wheelRpm) < kStandingWheelRpm) return {0, std::abs(driven) + settings.idleRpm + heatRpm};
    if (driven < 0) return {-1, settings.idleRpm - driven};

    const float pastFirst = driven - (settings.gearUpRpm - settings.idleRpm);
    if (pastFirst < 0) return {1, driven + settings.idleRpm};

    const float span = settings.gearUpRpm - settings.gearDownRpm;
    // With the default settings first gear spans 5700 revs and each further one 2800. So 9000
    // driven revs lie 3300 past first, which is gear 3 at 3300 - 2800 + 3800 = 4300 rpm.
    const int gear = std::min(2 + static_cast<int>(pastFirst / span), settings.gears);
    return {gear, pastFirst - span * static_cast<float>(gear - 2) + settings.gearDownRpm};
}

}  // namespace

void EngineSettings::GearFor(float topSpeed, float wheelRadius) {
    if (topSpeed <= 0 || wheelRadius <= 0) return;
    // The default settings give 5700 + 4 * 2800 = 16900 driven revs at the top of fifth.
    const float allGears = gearUpRpm - idleRpm + (gearUpRpm - gearDownRpm) * static_cast<float>(gears - 1);
    wheelsToEngineRatio = allGears / (topSpeed / wheelRadius * kRpmPerRadianASecond);
}

void EngineSimulation::Step(const EngineSettings& settings, float wheelSpeed, bool isHeating, float gas,
                            float seconds) {
    Heat(settings, isHeating, gas, engine::Clamp01(seconds));
    wheelRpm = engine::MoveTowards(wheelRpm, wheelSpeed * kRpmPerRadianASecond,
                                   settings.maxWheelRpmChange * seconds);

    const Selection selected = SelectGear(settings, wheelRpm, heatRPM);
    if (selected.gear != gear) shiftedDown = selected.gear < gear;
    gear = selected.gear;

    const float rate = shiftedDown ? settings.gearDownRate : settings.gearUpRate;
    // The share stops at 1, so a long step lands on the goal instead of overshooting it.
    rpm = std::lerp(rpm, std::clamp(selected.rpm, kLowestRpm, settings.maxRpm),
                    engine::Clamp01(rate * seconds));
}

void EngineSimulation::Heat(const EngineSettings& settings, bool isHeating, float gas, float seconds) {
    const float step = settings.idleRpm * seconds;
    if (!isHeating) {
        if (heatRPM > 0) heatRPM -= step * (settings.gearUpRate + kExtraCooling);
    } else if (gas > 0) {
        if (heatRPM <= settings.maxRpm) heatRPM += step * settings.wheelsToEngineRatio;
    } else if (heatRPM > settings.idleRpm) {
        heatRPM -= step * (settings.wheelsToEngineRatio + kExtraCooling);
    }
}

}  // namespace Korvex
