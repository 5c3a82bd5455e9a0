#include "platform/vehicle/camera/motion_tracker.h"

#include <utility>

namespace Korvex {
namespace {

// The most that one frame of driving can bring: a fixed slack, and a rate.
constexpr float kSlackMetres = 1;
constexpr float kSpeedGain = 20;  ///< Metres a second.
constexpr float kTopSpeed = 150;
constexpr float kSlackRadians = 0.4f;
constexpr float kFastestSpin = 15;  ///< Radians a second.

}  // namespace

bool MotionTracker::Track(const CameraPose& pose, float seconds) {
    const std::optional<CameraPose> before = std::exchange(last, pose);
    if (!before) return false;

    const engine::Vec3 travel = pose.position - before->position;
    const float turn = 2 * std::acos(std::min(1.0f, std::abs(glm::dot(pose.rotation, before->rotation))));
    const float fastest = velocity ? glm::length(*velocity) + kSpeedGain : kTopSpeed;
    if (glm::length(travel) > kSlackMetres + fastest * seconds ||
        turn > kSlackRadians + kFastestSpin * seconds) {
        velocity.reset();
        return false;
    }
    if (seconds > 0) velocity = travel / seconds;
    return true;
}

}  // namespace Korvex
