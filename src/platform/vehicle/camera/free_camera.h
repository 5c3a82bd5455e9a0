#pragma once

#include "platform/vehicle/camera/camera_mode.h"

namespace Korvex {

/// Lets go of the car: it stays where it is, and looks where the player drags it.
class FreeCamera final : public CameraMode {
public:
    CameraPose Update(const CameraFrame& frame) override {
        const engine::Vec2 degrees = frame.gesture.drag * kDegreesPerUnit;
        return {frame.rig.position,
                glm::normalize(engine::AngleAxis(degrees.x, engine::kUp) * frame.rig.rotation *
                               engine::AngleAxis(-degrees.y, engine::kRight))};
    }

private:
    static constexpr float kDegreesPerUnit = 0.1f;
};

}  // namespace Korvex
