#include "platform/vehicle/tire.h"

#include "engine/scene/game_time.h"

namespace Korvex {
namespace {

using engine::Vec2;

constexpr float kLeastPeakSlip = 0.6f;  ///< m/s. A stiffer tyre would shudder at a walking pace.
constexpr float kHoldRate = 150;        ///< N/m for each kg carried.
constexpr float kHoldDamping = 16;      ///< N per m/s for each kg carried.
constexpr float kBestCamber = 8;
constexpr float kBestCamberGain = 0.05f;

Vec2 Limit(Vec2 v, float most) {
    const float length = glm::length(v);
    return length > most ? v * (most / length) : v;
}

}  // namespace

TireResponse RollTire(const TireDemand& demand) {
    if (demand.grip <= 0) return {};
    const float peakSlip = std::max(kLeastPeakSlip, demand.peakSlipAngle * glm::length(demand.velocity));
    const float driving = peakSlip * std::clamp(demand.drive / demand.grip, -1.0f, 1.0f) + demand.wheelspin;
    const float braking = peakSlip * std::min(demand.brake / demand.grip, 1.0f) + demand.lockSlip;
    // A brake can stop the wheel, but not turn it backwards.
    const float forwardSlip =
        engine::MoveTowards(demand.velocity.y + driving, 0, braking) - demand.velocity.y;

    Vec2 force = demand.grip * Limit(Vec2(-demand.velocity.x, forwardSlip) / peakSlip, 1);
    if (demand.drive > 0) force.y = std::min(force.y, demand.drive);
    return {force, forwardSlip};
}

Vec2 StandingTire::Hold(Vec2 velocity, float grip, float carried) {
    stretch = Limit(stretch + velocity * engine::kPhysicsStep, grip / (kHoldRate * carried));
    return Limit(-carried * (kHoldRate * stretch + kHoldDamping * velocity), grip);
}

float CamberGrip(float degrees) {
    const float share = std::abs(degrees) / kBestCamber;
    return std::max(0.5f, 1 + kBestCamberGain * share * (2 - share));
}

}  // namespace Korvex
