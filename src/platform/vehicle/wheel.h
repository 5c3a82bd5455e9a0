#pragma once

#include <optional>

#include "engine/core/math.h"
#include "platform/vehicle/suspension.h"
#include "platform/vehicle/tire.h"

namespace Korvex {

/// A tyre's contact with the ground, in world space.
struct WheelHit {
    engine::Vec3 point{0};
    engine::Vec3 normal{0, 1, 0};
    engine::Vec3 velocity{0};  ///< Of the wheel over the ground.
    /// The share of that which is to the wheel's right: about 0.1 at the limit of grip, 0.42 in a 25° drift.
    float sidewaysSlip = 0;
    float forwardSlip = 0;  ///< m/s by which the tread outruns the ground; negative under braking.
    float slipSpeed = 0;    ///< m/s of the tread over the ground, in all.
    float load = 0;         ///< N.
};

/// One wheel: how it is set up, and what the last physics step made of it.
struct Wheel {
    engine::Vec3 mount{0};  ///< The hub's place on the stock car at rest, in the car's space.
    float radius = 0.318f;
    float camber = 0;  ///< Degrees.
    Suspension suspension;

    std::optional<WheelHit> hit;  ///< Empty in the air.
    float rise = 0;               ///< Of the hub above `mount`.
    float steerAngle = 0;         ///< Degrees to the right.
    float angularVelocity = 0;    ///< rad/s, forwards.
    bool isDriven = false;
    StandingTire standing;
};

}  // namespace Korvex
