#include "platform/vehicle/camera/follow_camera.h"

namespace Korvex {
namespace {

using engine::Vec3;

// Framing, in metres.
constexpr float kOrdinaryRoof = 1.3f;
constexpr float kGapShare = 0.57f;          ///< Of the view distance, left between the tail and the camera.
constexpr float kLowestViewHeight = 0.95f;  ///< The view height that is level with the roof.
constexpr float kPullBack = 0.4f;           ///< At `kFastSpeed`.
constexpr float kLargestHeightLag = 0.5f;

// Degrees.
constexpr float kLookDown = 12;
constexpr float kSteepestSlope = 25;
constexpr float kSpinSlip = 100;  ///< From here to `kReverseSlip` a slide turns into reversing.
constexpr float kReverseSlip = 160;

// Metres a second.
constexpr float kCrawlSpeed = 2;
constexpr float kSlideSpeed = 8;
constexpr float kFastSpeed = 45;

// 1/s.
constexpr float kSlipRate = 14;
constexpr float kSlopeRate = 2;
constexpr float kHeightRate = 6;
constexpr float kSpeedRate = 1.5f;

/// Turning a little towards the nose shows more of the inside of the bend.
constexpr float kSlipShare = 0.8f;

float Level(Vec3 v) { return std::hypot(v.x, v.z); }

/// Degrees by which the view should turn from the nose towards the direction of travel.
float ShownSlip(float nose, Vec3 velocity) {
    const float slip = std::remainder(Heading(velocity) - nose, 360.0f);
    return slip * kSlipShare * glm::smoothstep(kCrawlSpeed, kSlideSpeed, Level(velocity)) *
           (1 - glm::smoothstep(kSpinSlip, kReverseSlip, std::abs(slip)));
}

/// Degrees by which the ground under the car rises along that heading; 0 once the car has rolled over.
float Slope(const CameraPose& car, float heading) {
    const Vec3 up = car.rotation * engine::kUp;
    const Vec3 ahead = engine::AngleAxis(heading, engine::kUp) * engine::kForward;
    const float degrees = glm::degrees(std::atan2(-glm::dot(up, ahead), up.y));
    return std::clamp(degrees, -kSteepestSlope, kSteepestSlope) * glm::smoothstep(0.0f, 0.8f, up.y);
}

/// The camera's place behind a car at rest. Taller bodies get more room, so that all fill the same picture.
Vec3 Seat(const ViewSettings& view) {
    const float roof = view.body.max.y;
    const float overRoof = view.viewHeight - kLowestViewHeight;
    const float height = roof + overRoof * std::sqrt(roof / kOrdinaryRoof);
    const float gap = view.viewDistance * kGapShare * height / (kOrdinaryRoof + overRoof);
    return {0, height, view.body.min.z - gap};
}

}  // namespace

FollowCamera::FollowCamera(const CameraFrame& frame)
    : nose(Heading(frame.car.rotation * engine::kForward)),
      slip(ShownSlip(nose, frame.velocity)),
      heading(nose + ShownSlip(nose, frame.velocity)),
      slope(Slope(frame.car, nose)),
      height(frame.focus.y),
      speed(Level(frame.velocity)) {}

CameraPose FollowCamera::Update(const CameraFrame& frame) {
    const float seconds = frame.seconds;
    if (const Vec3 forward = frame.car.rotation * engine::kForward; Level(forward) > 0.2f) {
        nose = Heading(forward);
    }

    // The slip has a lag of its own because a knock against a wall changes it within one step.
    const float travel = nose + slip.Follow(ShownSlip(nose, frame.velocity), kSlipRate, seconds);
    const float yaw = heading.FollowAngle(travel, frame.view.viewDamping, seconds);
    const float rise = slope.Follow(Slope(frame.car, yaw), kSlopeRate, seconds);
    const engine::Quat along = engine::FromEuler({-rise, yaw, 0});

    const float sag = height.Follow(frame.focus.y, kHeightRate, seconds) - frame.focus.y;
    const Vec3 anchor = frame.focus + engine::kUp * (kLargestHeightLag * std::tanh(sag / kLargestHeightLag));
    const float pace = engine::Clamp01(speed.Follow(Level(frame.velocity), kSpeedRate, seconds) / kFastSpeed);
    const Vec3 seat = Seat(frame.view) - engine::kForward * (kPullBack * pace);

    return boom.Limit(frame, {anchor + along * seat, along * engine::AngleAxis(kLookDown, engine::kRight)});
}

}  // namespace Korvex
