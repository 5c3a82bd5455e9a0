#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/mesh_data.h"

namespace platform {

/// Finds where a ray first meets a mesh, through a bounding-volume tree of its triangles: some microseconds
/// a ray for a car body. It keeps a copy of the triangles, so the mesh may go.
class MeshRayCaster {
public:
    struct Hit {
        float distance = 0;  ///< Along the ray, in units of its direction's length.
        engine::Vec3 point{0};
        engine::Vec3 normal{0};  ///< Interpolated from the vertices, on the side that the ray met.
        int submesh = 0;
        bool isFront = true;  ///< The ray met the triangle's front side.
    };

    explicit MeshRayCaster(const engine::MeshData& mesh);

    /// The nearest triangle, either side, up to `longest` away.
    std::optional<Hit> Cast(engine::Vec3 origin, engine::Vec3 direction, float longest = 1e9f) const;

private:
    struct Triangle {
        engine::Vec3 a, ab, ac;  ///< A corner and the two edges from it.
        engine::Vec3 na, nb, nc;
        int submesh = 0;
    };
    struct Node {
        engine::Bounds bounds;
        std::uint32_t first = 0;  ///< A leaf's first triangle, or an inner node's second child.
        std::uint32_t count = 0;  ///< Triangles of a leaf; 0 for an inner node, whose first child follows it.
    };

    std::uint32_t Build(std::uint32_t first, std::uint32_t count, std::vector<engine::Vec3>& centres);

    std::vector<Triangle> triangles;
    std::vector<Node> nodes;
};

}  // namespace platform
