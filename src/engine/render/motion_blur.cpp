#include "engine/render/motion_blur.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kFullSpeed = 38;     // Metres a second (about 140 km/h) for the whole trail.
constexpr float kFullTurn = 2.5f;    // Radians a second of turning for the whole trail.
constexpr float kSlowest = 0.06f;    // Of the whole trail; less would not show, yet cost as much.
constexpr float kRetention = 0.72f;  // Of the trail kept from one frame to the next at 60 a second.
constexpr float kReferenceFrame = 1 / 60.0f;
constexpr std::uint64_t kLongestGap = 2;  // Frames that may pass undrawn before the trail is forgotten.

}  // namespace

float TrailShare(float metresPerSecond, float radiansPerSecond, float frameSeconds) {
    const float motion = std::min(metresPerSecond / kFullSpeed + radiansPerSecond / kFullTurn, 1.0f);
    if (!(motion >= kSlowest)) return 0;
    // A trail that fades in the same time at every frame rate.
    return motion * std::pow(kRetention, std::max(frameSeconds, 0.0f) / kReferenceFrame);
}

CameraTrail::Step CameraTrail::Follow(const Camera& seen) {
    const GameTime& time = seen.Time();
    const SceneObject& eye = seen.Object();
    if (this->camera.Get() == &seen && time.frame == frame) return {share, false};

    const bool continues =
        this->camera.Get() == &seen && time.frame > frame && time.frame - frame <= kLongestGap;
    const auto seconds = static_cast<float>(time.now - now);
    share = 0;
    if (continues && seconds > 0) {
        const float metres = glm::distance(eye.Position(), position);
        const float radians = glm::angle(glm::inverse(rotation) * eye.Rotation());
        share = TrailShare(metres / seconds, std::min(radians, glm::two_pi<float>() - radians) / seconds,
                           seconds);
    }
    this->camera = &seen;
    position = eye.Position();
    rotation = eye.Rotation();
    frame = time.frame;
    now = time.now;
    return {share, true};
}

}  // namespace engine
