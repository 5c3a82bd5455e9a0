#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

/// An axis-aligned box; empty until it has enclosed a point.
struct Bounds {
    void Enclose(Vec3 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Size() const { return IsEmpty() ? Vec3(0) : max - min; }
    Vec3 Centre() const { return IsEmpty() ? Vec3(0) : (min + max) / 2.0f; }

    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};
};

/// How a point takes light. It is kept per vertex, so that one draw can show rubber, chrome and a lamp.
struct Surface {
    float gloss = 1;
    float metal = 0;
    float glow = 0;  ///< Its own light, in multiples of its colour.
};

/// Triangles in memory. A triangle's front is the side that (v1 - v0) x (v2 - v0) points to.
struct MeshData {
    Bounds ComputeBounds() const {
        Bounds bounds;
        for (const Vec3& position : positions) bounds.Enclose(position);
        return bounds;
    }

    std::vector<Vec3> positions;
    // Each of these is empty, or as long as `positions`.
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;  ///< v = 0 is a picture's top row.
    std::vector<Vec4> tangents;
    std::vector<Color> colors;
    std::vector<Surface> surfaces;

    std::vector<std::uint32_t> indices;
    /// Where in `indices` each material's triangles end. Empty when there is one material.
    std::vector<std::uint32_t> submeshEnds;
};

}  // namespace engine
