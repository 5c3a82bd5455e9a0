#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A closed line sampled at even steps, with a level frame and a curvature at each sample. Any distance along
/// it is valid: it wraps round. Immutable once built, so cheap to read from any thread.
class SampledLoop {
public:
    struct Point {
        Vec3 position{0};
        Vec3 forward{0, 0, 1};  ///< Along the slope.
        Vec3 right{1, 0, 0};    ///< Level.
        float curvature = 0;    ///< 1/m seen from above, positive in a right-hand bend.
    };

    SampledLoop() = default;
    /// `positions` lie an even step apart round the loop, the first not repeated; `length` is the loop's,
    /// however it was measured. Curvature is taken across `curvatureReach` samples to either side.
    SampledLoop(const std::vector<Vec3>& positions, float length, long curvatureReach);

    float Length() const { return length; }
    float Spacing() const { return length / static_cast<float>(points.size()); }
    long Count() const { return static_cast<long>(points.size()); }

    /// The sample, wrapping round.
    const Point& Sample(long index) const;
    Point At(float distance) const;

    /// The same loop, measured from sample `first` on.
    void StartAt(long first);

private:
    std::vector<Point> points;
    float length = 0;
};

}  // namespace engine
