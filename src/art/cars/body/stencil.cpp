/*
 * Describes a convex shape by straight edges, each an outward unit normal with an offset along it,
 * so that shrinking or measuring it needs no corners. Outlines and strokes become edges through
 * KeepLeftOf, while a disc writes its own. RoundedCorner stands apart and returns points of a
 * curve.
 */
#include "art/cars/body/stencil.h"

namespace art {
namespace {

constexpr float kShortestEdge = 1e-4f;

}  // namespace

Stencil Stencil::Around(std::span<const Vec2> corners) {
    const auto next = [&](std::size_t i) { return corners[(i + 1) % corners.size()]; };
    // Twice the signed area, positive when the corners run anticlockwise. Otherwise each edge is
    // walked backwards, which puts the inside on its left.
    float area = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
        area += corners[i].x * next(i).y - corners[i].y * next(i).x;

    Stencil stencil;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        stencil.KeepLeftOf(area > 0 ? corners[i] : next(i), area > 0 ? next(i) : corners[i]);
    }
    return stencil;
}

Stencil Stencil::Disc(Vec2 centre, float radius) {
    // From 10 to 32 sides: a radius of 0.04 gives 6.4, cut to 6, hence 12. The sides touch the
    // circle from outside.
    const int sides = 2 * std::clamp(static_cast<int>(radius * 160), 5, 16);
    Stencil stencil;
    for (int side = 0; side < sides; ++side) {
        const float angle = 2 * engine::kPi * static_cast<float>(side) / static_cast<float>(sides);
        const Vec2 outward(std::cos(angle), std::sin(angle));
        stencil.edges.push_back({outward, glm::dot(outward, centre) + radius});
    }
    return stencil;
}

Stencil Stencil::Stroke(Vec2 from, Vec2 to, float width) {
    const Vec2 along = Vec2(engine::Direction(Vec3(to - from, 0))) * width / 2.0f;
    const Vec2 across(-along.y, along.x);
    // A little overlap closes the joint with the next stroke.
    from -= along / 2.0f;
    to += along / 2.0f;
    return Around(std::array{from - across, to - across, to + across, from + across});
}

void Stencil::KeepLeftOf(Vec2 from, Vec2 to) {
    // Points that coincide give no direction to normalise.
    if (glm::distance(from, to) < kShortestEdge) return;
    const Vec2 outward = glm::normalize(Vec2(to.y - from.y, from.x - to.x));
    edges.push_back({outward, glm::dot(outward, from)});
}

Stencil Stencil::Shrunk(float margin) const {
    Stencil smaller = *this;
    for (Edge& edge : smaller.edges) edge.offset -= margin;
    return smaller;
}

float Stencil::DistanceTo(Vec2 point) const {
    float distance = std::numeric_limits<float>::lowest();
    // Without edges the lowest float remains, so every point counts as inside.
    for (const Edge& edge : edges) distance = std::max(distance, edge.DistanceTo(point));
    return distance;
}

std::vector<Vec2> RoundedCorner(Vec2 before, Vec2 corner, Vec2 after, float reach, int segments) {
    const auto towards = [&](Vec2 end) {
        // Stopping short of half way keeps the curves at a side's two ends apart: a reach of 0.2
        // on a side of 0.1 becomes 0.048.
        return glm::mix(corner, end,
                        std::min(0.48f, reach / std::max(glm::distance(corner, end), kShortestEdge)));
    };
    std::vector<Vec2> points;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(
            glm::mix(glm::mix(towards(before), corner, t), glm::mix(corner, towards(after), t), t));
    }
    return points;
}

}  // namespace art
