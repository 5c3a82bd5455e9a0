#pragma once

#include <span>
#include <vector>

#include "art/geometry/mesh_builder.h"

namespace art {

/// A convex shape on a plane: whatever lies behind all of its edges.
struct Stencil {
    struct Edge {
        float DistanceTo(Vec2 point) const { return glm::dot(outward, point) - offset; }

        Vec2 outward{0};
        float offset = 0;
    };

    /// The corners may run either way round.
    static Stencil Around(std::span<const Vec2> corners);
    static Stencil Disc(Vec2 centre, float radius);
    static Stencil Stroke(Vec2 from, Vec2 to, float width);

    /// Drops what lies to the right of a walk from one point to the other.
    void KeepLeftOf(Vec2 from, Vec2 to);
    Stencil Shrunk(float margin) const;
    /// Negative inside. Beyond a corner it is less than the true distance.
    float DistanceTo(Vec2 point) const;

    std::vector<Edge> edges;
};

/// The points of a curve that replaces a corner, from `reach` before it to `reach` after it, or from half way
/// along a side that is too short for that.
std::vector<Vec2> RoundedCorner(Vec2 before, Vec2 corner, Vec2 after, float reach, int segments);

}  // namespace art
