#pragma once

#include "platform/vehicle/camera/camera_mode.h"

namespace Korvex {

/// Rides on the car, over its bonnet.
class BonnetCamera final : public CameraMode {
public:
    CameraPose Update(const CameraFrame& frame) override {
        const CameraPose& car = frame.car;
        return {car.position + car.rotation * frame.view.bonnetView,
                car.rotation * engine::AngleAxis(kLookDown, engine::kRight)};
    }

private:
    static constexpr float kLookDown = 5;  ///< Degrees.
};

}  // namespace Korvex
