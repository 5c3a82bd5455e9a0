#include "platform/controls/steering_wheel.h"

#include "engine/scene/loading/scene_fields.h"

namespace platform {
namespace {

constexpr float kFreeRate = 5;    ///< Locks a second, when it centres itself or follows a key.
constexpr float kHubRadius = 16;  ///< Units.

/// A thumb cannot comfortably go round, so most of the steering lies in the first part of the turn.
float Steering(float turn) { return turn * (2 - std::abs(turn)); }

}  // namespace

void SteeringWheel::Load(engine::SceneFields& fields) {
    AxisControl::Load(fields);
    fields.Read("axis", axis);
    fields.Read("maximumSteeringAngle", maximumSteeringAngle);
    fields.RequireLink("face", face);
}

void SteeringWheel::Sample(TouchAxes& axes, float seconds) {
    if (!IsHeld()) turn = engine::MoveTowards(turn, KeyDirection().x, kFreeRate * seconds);
    face->local.rotation = engine::AngleAxis(-turn * maximumSteeringAngle / 2, engine::kForward);
    axes.Feed(axis, Steering(turn));
}

engine::Emphasis SteeringWheel::WantedEmphasis() const {
    engine::Emphasis emphasis = Control::WantedEmphasis();
    emphasis.press = IsHeld() || KeyDirection().x != 0 ? 1 : 0;
    return emphasis;
}

void SteeringWheel::OnMove(engine::Vec2 pixel, bool /*isDrag*/) {
    const std::optional<float> bearing = BearingOf(pixel);
    if (grip && bearing && maximumSteeringAngle > 0) {
        const float degrees = std::remainder(*bearing - *grip, 360.0f);
        turn = std::clamp(turn + degrees / (maximumSteeringAngle / 2), -1.0f, 1.0f);
    }
    grip = bearing;
}

std::optional<float> SteeringWheel::BearingOf(engine::Vec2 pixel) const {
    const engine::Vec2 place = FromCentre(pixel);
    if (glm::length(place) < kHubRadius) return std::nullopt;
    return glm::degrees(std::atan2(place.x, place.y));
}

}  // namespace platform
