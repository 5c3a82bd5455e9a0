#pragma once

#include "platform/vehicle/camera/boom.h"
#include "platform/vehicle/camera/lag.h"

namespace Korvex {

/// The drift camera. It trails the direction of travel, so a sliding car is seen at an angle with the road
/// ahead of it; behind a car that is slow or reversing it lines up with the nose.
class FollowCamera final : public CameraMode {
public:
    explicit FollowCamera(const CameraFrame& frame);
    CameraPose Update(const CameraFrame& frame) override;

private:
    float nose;  ///< The car's heading, kept while it points straight up or down.
    Lag slip;
    Lag heading;
    Lag slope;
    Lag height;
    Lag speed;
    Boom boom;
};

}  // namespace Korvex
