#include "art/tracks/row_plan.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

/// Whether the rows between `from` and `to` lie close enough to a row laid straight from one to the other.
/// The road's frame is level across, so its height strays as the middle's does, and an edge strays by the
/// middle's error and its sideways turn, the most at the farthest edge.
bool Fits(const TrackPath& path, std::span<const float> even, std::size_t from, std::size_t to,
          const RowTolerance& tolerance) {
    if (even[to] - even[from] > tolerance.longest) return false;
    const TrackPath::Point a = path.At(even[from]);
    const TrackPath::Point b = path.At(even[to]);
    for (std::size_t k = from + 1; k < to; ++k) {
        const float t = (even[k] - even[from]) / (even[to] - even[from]);
        const TrackPath::Point point = path.At(even[k]);
        const Vec3 middle = point.position - glm::mix(a.position, b.position, t);
        if (std::abs(middle.y) > tolerance.height) return false;
        const Vec3 turn = (point.right - glm::mix(a.right, b.right, t)) * tolerance.reach;
        for (const Vec3& edge : {middle + turn, middle - turn}) {
            if (glm::length(Vec2(edge.x, edge.z)) > tolerance.sideways) return false;
        }
    }
    return true;
}

}  // namespace

std::vector<float> EvenRows(const TrackPath& path, Stretch stretch) {
    const int rows =
        1 + std::max(1, static_cast<int>(std::lround((stretch.to - stretch.from) / path.Spacing())));
    std::vector<float> distances;
    for (int row = 0; row < rows; ++row) {
        distances.push_back(stretch.from + (stretch.to - stretch.from) * static_cast<float>(row) /
                                               static_cast<float>(rows - 1));
    }
    return distances;
}

std::vector<float> KeptRows(const TrackPath& path, std::span<const float> even,
                            const RowTolerance& tolerance) {
    std::vector<float> kept{even.front()};
    for (std::size_t from = 0; from + 1 < even.size();) {
        std::size_t to = from + 1;
        while (to + 1 < even.size() && Fits(path, even, from, to + 1, tolerance)) ++to;
        kept.push_back(even[to]);
        from = to;
    }
    return kept;
}

std::vector<float> Filled(std::span<const float> even, std::span<const float> kept, float longest) {
    const std::size_t most =
        even.size() < 2 ? 1
                        : static_cast<std::size_t>(std::max(1.0f, std::floor(longest / (even[1] - even[0]))));
    std::vector<float> rows;
    std::size_t from = 0;
    for (std::size_t k = 0; k + 1 < kept.size(); ++k) {
        while (even[from] < kept[k]) ++from;
        std::size_t to = from;
        while (even[to] < kept[k + 1]) ++to;
        // As even as whole rows allow, none longer than `most` rows.
        const std::size_t steps = to - from;
        const std::size_t pieces = (steps + most - 1) / most;
        for (std::size_t piece = 0; piece < pieces; ++piece)
            rows.push_back(even[from + steps * piece / pieces]);
        from = to;
    }
    rows.push_back(kept.back());
    return rows;
}

}  // namespace art
