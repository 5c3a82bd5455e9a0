#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace art {

using engine::Vec2;
using engine::Vec3;

/// The middle of the road round a closed lap, in even steps of about two metres from the start line. Any
/// distance is valid: it wraps round. Immutable once built; cheap to read from any thread.
class TrackPath {
public:
    struct Point {
        Vec3 position{0};
        Vec3 forward{0, 0, 1};  ///< Along the slope.
        Vec3 right{1, 0, 0};    ///< Level.
        float curvature = 0;    ///< 1/m seen from above, positive in a right-hand bend.
    };

    /// Where a point of the ground lies to the road.
    struct Nearby {
        float distance = 0;  ///< Along the lap.
        float away = 1e9f;   ///< From the middle of the road, seen from above.
        float side = 1;      ///< 1 right of the road, -1 left.
        float height = 0;    ///< Of the road there.
    };

    /// The curve through `outline` (x, height, z), smoothed and scaled about the origin so that a lap is
    /// `length` long. The start line lies `startShare` of the way along the longest straight.
    TrackPath(std::span<const Vec3> outline, float length, float startShare);

    float Length() const { return length; }
    float Spacing() const { return length / static_cast<float>(points.size()); }
    int Count() const { return static_cast<int>(points.size()); }

    /// The sample, wrapping round.
    const Point& Sample(long index) const;
    Point At(float distance) const;
    /// A point of the road's surface `across` metres right of the middle, `up` above it.
    Vec3 Place(float distance, float across, float up = 0) const;

    /// The nearest piece of road, looking `reach` metres out at most.
    Nearby Near(Vec2 place, float reach = 170) const;

    float LowestHeight() const { return lowest; }
    float HighestHeight() const { return highest; }

private:
    std::vector<Point> points;
    float length = 0;
    float lowest = 0;
    float highest = 0;

    // Samples by the square of ground they lie in, to find the nearest quickly.
    static constexpr float kCell = 16;
    std::unordered_map<long long, std::vector<int>> cells;
    static long long CellKey(int x, int z) { return (static_cast<long long>(x) << 32) ^ (z & 0xffffffffLL); }
};

}  // namespace art
