#pragma once

#include <optional>

#include "platform/vehicle/camera/camera_mode.h"

namespace Korvex {

/// Tells driving from being put somewhere, by the poses that are drawn. It needs no rigid body, so it serves
/// as well for a car that a replay or the network moves.
class MotionTracker {
public:
    /// False at first, and for a jump that no driving explains.
    bool Track(const CameraPose& pose, float seconds);
    /// Zero after a jump.
    engine::Vec3 Velocity() const { return velocity.value_or(engine::Vec3(0)); }

private:
    std::optional<CameraPose> last;
    std::optional<engine::Vec3> velocity;
};

}  // namespace Korvex
