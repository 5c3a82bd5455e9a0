#include "platform/vehicle/camera/orbit_camera.h"

namespace Korvex {
namespace {

// Degrees.
constexpr float kFirstYaw = -136;  ///< From the nose, which then points to the right of the picture.
constexpr float kFirstPitch = 9;
constexpr float kHighestPitch = 65;
constexpr float kDegreesPerUnit = 0.25f;
constexpr float kIdleTurnSpeed = 7;  ///< A second.

constexpr float kIdleDelay = 2;  ///< Seconds before it turns by itself, and again until it is up to speed.
constexpr float kZoomPerNotch = 0.92f;
constexpr float kResponse = 2.5f;        ///< In multiples of the view damping: a finger wants a tight hold.
constexpr float kOrdinaryLength = 4.6f;  ///< Metres.

}  // namespace

OrbitCamera::OrbitCamera(const CameraFrame& frame)
    : yaw(Heading(frame.car.rotation * engine::kForward) + kFirstYaw),
      pitch(std::max(kFirstPitch, frame.view.viewMinHeight)),
      distance(frame.view.viewDistance) {}

CameraPose OrbitCamera::Update(const CameraFrame& frame) {
    Steer(frame);
    const float rate = frame.view.viewDamping * kResponse;
    const engine::Quat rotation = engine::FromEuler(
        {shownPitch.Follow(pitch, rate, frame.seconds), shownYaw.Follow(yaw, rate, frame.seconds), 0});

    // A short car is usually a tall one, and needs the room all the same.
    const float scale = std::max(1.0f, frame.view.body.Size().z / kOrdinaryLength);
    const float radius = shownDistance.Follow(distance, rate, frame.seconds) * scale;
    return boom.Limit(frame, {frame.focus - rotation * engine::kForward * radius, rotation});
}

void OrbitCamera::Steer(const CameraFrame& frame) {
    const CameraGesture& gesture = frame.gesture;
    const ViewSettings& view = frame.view;
    const bool isIdle = gesture.turnsWhenIdle && !gesture.isHeld && gesture.zoom == 0 && !frame.aim;
    idleSeconds = isIdle ? idleSeconds + frame.seconds : 0;
    if (frame.aim) {
        // The short way round from where the view is now.
        const float wanted = Heading(frame.car.rotation * engine::kForward) + frame.aim->yaw;
        yaw += std::remainder(wanted - yaw, 360.0f);
        pitch = frame.aim->pitch;
        if (frame.aim->distance) distance = *frame.aim->distance;
    }

    yaw += gesture.drag.x * kDegreesPerUnit;
    yaw += kIdleTurnSpeed * glm::smoothstep(kIdleDelay, 2 * kIdleDelay, idleSeconds) * frame.seconds;
    pitch = glm::clamp(pitch - gesture.drag.y * kDegreesPerUnit, view.viewMinHeight, kHighestPitch);
    distance = glm::clamp(distance * std::pow(kZoomPerNotch, gesture.zoom), view.viewMinDistance,
                          view.viewMaxDistance);
}

}  // namespace Korvex
