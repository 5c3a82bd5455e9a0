#include "platform/vehicle/camera/boom.h"

namespace Korvex {
namespace {

using engine::Vec3;

constexpr float kAboveRoof = 0.45f;  ///< Metres.
constexpr float kClearance = 0.3f;   ///< Metres around the camera, for its near plane.
constexpr float kGrowthRate = 3;     ///< 1/s.

}  // namespace

Vec3 Boom::Root(const CameraFrame& frame) {
    return frame.car.position + engine::kUp * (frame.view.body.max.y + kAboveRoof);
}

CameraPose Boom::Limit(const CameraFrame& frame, CameraPose wanted) {
    const Vec3 root = Root(frame);
    const Vec3 arm = wanted.position + wanted.rotation * frame.eyeOffset - root;
    const float length = std::max(glm::length(arm), kClearance);
    const Vec3 beyond = root + arm * (1 + kClearance / length);

    // One ray down the middle would let the edge of the picture into a wall that it only grazes.
    float free = length;
    for (const Vec3& side : {engine::kRight, -engine::kRight, -engine::kUp}) {
        if (const auto share = frame.probe(root, beyond + wanted.rotation * side * kClearance)) {
            free = std::min(free, *share * (length + kClearance) - kClearance);
        }
    }

    const float grown = std::lerp(extension, 1.0f, engine::Approach(kGrowthRate, frame.seconds));
    extension = std::min(grown, engine::Clamp01(free / length));
    wanted.position -= arm * (1 - extension);
    return wanted;
}

}  // namespace Korvex
