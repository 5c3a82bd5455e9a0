#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/sampled_loop.h"
#include "game/prelude.h"

namespace game {

/// A smooth, closed centre line, measured in metres from its first point. Any distance is valid: it wraps
/// round.
class CourseLine {
public:
    using Point = engine::SampledLoop::Point;

    /// A curve through the points, in driving order. Space them about evenly, and do not repeat the first.
    /// Throws `std::invalid_argument` unless there are three or more, each apart from the next.
    explicit CourseLine(std::span<const Vec3> points);

    float Length() const { return loop.Length(); }
    Point At(float distance) const { return loop.At(distance); }

    /// The distance of the line's nearest point. Given an earlier answer it looks only around that, which is
    /// quicker, and keeps to the same stretch where two run side by side or cross.
    float Locate(Vec3 position, std::optional<float> near = {}) const;

private:
    engine::SampledLoop loop;
};

}  // namespace game
