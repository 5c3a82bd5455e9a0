#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/sampled_loop.h"

namespace art {

using engine::Vec2;
using engine::Vec3;

/// The middle of the road round a closed lap, in even steps of about two metres from the start line. Any
/// distance is valid: it wraps round. Immutable once built; cheap to read from any thread.
class TrackPath {
public:
    using Point = engine::SampledLoop::Point;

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

    float Length() const { return loop.Length(); }
    float Spacing() const { return loop.Spacing(); }
    int Count() const { return static_cast<int>(loop.Count()); }

    /// The sample, wrapping round.
    const Point& Sample(long index) const { return loop.Sample(index); }
    Point At(float distance) const { return loop.At(distance); }
    /// A point of the road's surface `across` metres right of the middle, `up` above it.
    Vec3 Place(float distance, float across, float up = 0) const;

    /// The nearest piece of road, looking `reach` metres out at most.
    Nearby Near(Vec2 place, float reach = 170) const;

    float LowestHeight() const { return lowest; }
    float HighestHeight() const { return highest; }

private:
    engine::SampledLoop loop;
    float lowest = 0;
    float highest = 0;

    // Samples by the square of ground they lie in, to find the nearest quickly.
    static constexpr float kCell = 16;
    std::unordered_map<long long, std::vector<int>> cells;
    static long long CellKey(int x, int z) { return (static_cast<long long>(x) << 32) ^ (z & 0xffffffffLL); }
};

}  // namespace art
