#include "platform/vehicle/suspension.h"

#include "engine/physics/physics.h"

namespace Korvex {
namespace {

constexpr float kStockTravel = 0.2f;
constexpr float kBumpStopRise = kHighestRise - 0.01f;
constexpr float kBumpStopRate = 800;    ///< N/m for each kg carried.
constexpr float kPreloadOnset = 0.02f;  ///< Metres over which a landing wheel takes up the preload.
constexpr float kMostLoads = 6;

}  // namespace

float Suspension::Droop() const { return kStockTravel / 2 - distance; }

float Suspension::Load(float rise, float riseRate, float restLoad, float barForce) const {
    const float carried = restLoad / engine::kGravity;
    const float compression = rise - Droop();
    const float springForce =
        (restLoad + spring * (compression - distance / 2)) * engine::Clamp01(compression / kPreloadOnset);
    // A stronger damper would overshoot within one step.
    const float damperForce = std::min(damper, carried / (2 * engine::kPhysicsStep)) * riseRate;
    const float bumpForce = kBumpStopRate * carried * std::max(0.0f, rise - kBumpStopRise);
    return std::clamp(springForce + damperForce + bumpForce + barForce, 0.0f, kMostLoads * restLoad);
}

}  // namespace Korvex
