#include "platform/engine_sound/engine_effort.h"

#include "engine/core/math.h"

namespace platform {
namespace {

using engine::Clamp01;

constexpr float kLimiterFrom = 0.995f;  // Of the rev limit.
constexpr float kLimiterHz = 13;
constexpr float kLimiterCutShare = 0.4f;
constexpr float kLimiterDip = 0.95f;
constexpr float kClimbForFullLoad = 250;  // Revs ahead of their lagging copy.
constexpr float kReversingLoad = 0.5f;

/// In 1/s, upwards and downwards.
struct Rates {
    float rise;
    float fall;
};
constexpr Rates kRevRates{45, 45};
constexpr Rates kLagRates{12, 40};
constexpr Rates kLoadRates{35, 45};
constexpr Rates kFuelRates{3, 1.3f};
constexpr Rates kBoostRates{1.8f, 6};
constexpr Rates kValveRates{60, 30};
constexpr Rates kDrivelineRates{15, 15};

}  // namespace

void EngineEffort::Follow(const EngineControls& controls, float idleRpm, float seconds) {
    const auto glide = [seconds](float& value, float target, Rates rates) {
        constexpr float kArrived = 1e-6f;  // Short of the denormal numbers, which are very slow.
        value += (target - value) * Clamp01((target > value ? rates.rise : rates.fall) * seconds);
        if (std::abs(target - value) < kArrived) value = target;
    };
    const float limit = std::max(controls.revLimit, idleRpm);
    const float revs = controls.revs > idleRpm ? std::min(controls.revs, limit) : idleRpm;
    if (rpm == 0) rpm = laggingRevs = revs;

    const bool atLimit = revs >= kLimiterFrom * limit;
    limiterPhase = atLimit ? std::fmod(limiterPhase + kLimiterHz * seconds, 1.0f) : 0;
    const bool limiterCuts = limiterPhase > 1 - kLimiterCutShare;
    glide(rpm, limiterCuts ? kLimiterDip * revs : revs, kRevRates);
    revShare = engine::InverseLerp(idleRpm, limit, rpm);

    // On the grid and in reverse the engine is driven with the gas flag clear, so climbing revs count too.
    glide(laggingRevs, revs, kLagRates);
    float demand = controls.gasPedal || atLimit ? 1 : Clamp01((revs - laggingRevs) / kClimbForFullLoad);
    if (controls.isReversing) demand = std::max(demand, kReversingLoad);
    if (controls.isShifting) demand = 0;

    glide(load, limiterCuts ? 0 : demand, kLoadRates);
    glide(recentLoad, demand, kFuelRates);
    overrun = Clamp01(recentLoad - load) * revShare;
    glide(boost, demand * revShare, kBoostRates);
    glide(blowOff, boost * (1 - demand), kValveRates);
    glide(reverse, controls.isReversing ? 1 : 0, kDrivelineRates);
    const float share = std::abs(controls.speed) / controls.maxSpeed;
    glide(speedShare, share > 0 ? std::min(share, 1.0f) : 0, kDrivelineRates);
}

}  // namespace platform
