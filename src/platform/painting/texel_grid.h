#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/mesh_data.h"
#include "platform/painting/texel_map.h"

namespace platform {

/// The texels of a map sorted into cubes of space, so that a stamp looks only at the texels near it.
/// It refers to the map, which must outlive it.
class TexelGrid {
public:
    /// `cell` is the side of a cube, in the mesh's units.
    explicit TexelGrid(const TexelMap& map, float cell = 0.05f);

    /// Calls `visit(const TexelMap::Texel&)` for every texel in the cubes that the box touches, and some
    /// around it; `keep(centre, radius)` may pass over a cube, given its middle and half its diagonal.
    template <class Visit, class Keep>
    void ForEachNear(const engine::Bounds& box, Visit&& visit, Keep&& keep) const {
        if (box.IsEmpty() || bounds.IsEmpty()) return;
        const glm::ivec3 low = CellOf(box.min), high = CellOf(box.max);
        const auto texels = map.Texels();
        const float radius = 0.87f * cell;  // Half the diagonal of a cube.
        for (int z = low.z; z <= high.z; ++z) {
            for (int y = low.y; y <= high.y; ++y) {
                const std::size_t row = (static_cast<std::size_t>(z) * cells.y + y) * cells.x;
                for (int x = low.x; x <= high.x; ++x) {
                    const std::uint32_t first = starts[row + x], end = starts[row + x + 1];
                    if (first == end) continue;
                    if (!keep(bounds.min + (engine::Vec3(x, y, z) + 0.5f) * cell, radius)) continue;
                    for (std::uint32_t i = first; i < end; ++i) visit(texels[order[i]]);
                }
            }
        }
    }
    template <class Visit>
    void ForEachNear(const engine::Bounds& box, Visit&& visit) const {
        ForEachNear(box, visit, [](engine::Vec3, float) { return true; });
    }

private:
    glm::ivec3 CellOf(engine::Vec3 point) const;

    const TexelMap& map;
    engine::Bounds bounds;
    float cell;
    glm::ivec3 cells{0};
    std::vector<std::uint32_t>
        starts;  ///< Per cell, x fastest, its first entry in `order`; one more at the end.
    std::vector<std::uint32_t> order;  ///< Indices of texels, cell by cell.
};

}  // namespace platform
