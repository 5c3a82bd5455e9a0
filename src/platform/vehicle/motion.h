#pragma once

namespace Korvex {

/// How a car is moving over the ground. Angles are in radians and positive to the right.
struct Motion {
    float speed = 0;         ///< m/s, whichever way.
    float forwardSpeed = 0;  ///< m/s along the nose.
    float driftAngle = 0;    ///< From the direction of travel to the nose.
    float rearSlipAngle =
        0;  ///< The same at the rear axle, where it is next to nothing while the tyres grip.
    float frontSlipAngle = 0;  ///< And at the front axle.
    float yawRate = 0;         ///< rad/s.
};

}  // namespace Korvex
