#pragma once

#include <cmath>

namespace Korvex {

/// A value that trails a moving target. The target is taken to move evenly through each frame, so the lag is
/// the same at any frame rate, and uneven frames do not shake it.
class Lag {
public:
    explicit Lag(float start = 0) : value(start), target(start) {}

    /// `rate` is in 1/s.
    float Follow(float newTarget, float rate, float seconds) {
        const float span = rate * seconds;
        const float caughtUp = span > 0 ? -std::expm1(-span) : 0;
        const float missed = span > 0 ? caughtUp / span : 1;
        value = newTarget + (value - target) * (1 - caughtUp) - (newTarget - target) * missed;
        target = newTarget;
        return value;
    }

    /// The same for degrees, which go the short way round.
    float FollowAngle(float degrees, float rate, float seconds) {
        const float near = degrees + std::remainder(target - degrees, 360.0f);
        value += near - target;
        target = near;
        return Follow(degrees, rate, seconds);
    }

private:
    float value;
    float target;
};

}  // namespace Korvex
