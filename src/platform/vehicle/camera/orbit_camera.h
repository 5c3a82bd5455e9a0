#pragma once

#include "platform/vehicle/camera/boom.h"
#include "platform/vehicle/camera/lag.h"

namespace Korvex {

/// Circles the car, from a front three-quarter view, as the player drags and zooms, or swings round to a view
/// that a screen aims it at.
class OrbitCamera final : public CameraMode {
public:
    explicit OrbitCamera(const CameraFrame& frame);
    CameraPose Update(const CameraFrame& frame) override;

private:
    void Steer(const CameraFrame& frame);

    // Where the player has asked to be: degrees, and metres.
    float yaw;
    float pitch;
    float distance;

    Lag shownYaw{yaw};
    Lag shownPitch{pitch};
    Lag shownDistance{distance};
    float idleSeconds = 0;
    Boom boom;
};

}  // namespace Korvex
