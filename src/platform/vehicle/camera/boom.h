#pragma once

#include "platform/vehicle/camera/camera_mode.h"

namespace Korvex {

/// An arm from just above the car's roof to the camera. Scenery in the way shortens it at once; it grows back
/// gently.
class Boom {
public:
    /// Where the arm begins.
    static engine::Vec3 Root(const CameraFrame& frame);

    /// The pose, drawn in far enough for the camera to stand clear of walls and the ground.
    CameraPose Limit(const CameraFrame& frame, CameraPose wanted);

private:
    float extension = 1;
};

}  // namespace Korvex
