#pragma once

#include <optional>
#include <span>
#include <vector>

#include "game/prelude.h"

namespace game {

/// A smooth, closed centre line, measured in metres from its first point. Any distance is valid: it wraps
/// round.
class CourseLine {
public:
    struct Point {
        Vec3 position{0};
        Vec3 forward{0, 0, 1};
        Vec3 right{1, 0, 0};  ///< Level.
        float curvature = 0;  ///< 1/m, seen from above; positive in a right-hand bend.
    };

    /// A curve through the points, in driving order. Space them about evenly, and do not repeat the first.
    /// Throws `std::invalid_argument` unless there are three or more, each apart from the next.
    explicit CourseLine(std::span<const Vec3> points);

    float Length() const { return length; }
    Point At(float distance) const;

    /// The distance of the line's nearest point. Given an earlier answer it looks only around that, which is
    /// quicker, and keeps to the same stretch where two run side by side or cross.
    float Locate(Vec3 position, std::optional<float> near = {}) const;

private:
    const Point& Sample(long index) const;
    float Spacing() const { return length / static_cast<float>(samples.size()); }

    std::vector<Point> samples;  ///< Evenly spaced.
    float length = 0;
};

}  // namespace game
