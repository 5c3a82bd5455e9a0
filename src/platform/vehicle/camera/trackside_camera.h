#pragma once

#include "platform/vehicle/camera/camera_mode.h"

namespace Korvex {

/// Stands beside the road and pans after the car with a long lens. It hops ahead again once the car is far
/// away or out of sight.
class TracksideCamera final : public CameraMode {
public:
    explicit TracksideCamera(const CameraFrame& frame) { Hop(frame); }
    CameraPose Update(const CameraFrame& frame) override;

private:
    void Hop(const CameraFrame& frame);

    engine::Vec3 post{0};
    float range = 0;  ///< Metres within which it keeps the car.
    float side = 1;
    float hiddenSeconds = 0;
};

}  // namespace Korvex
