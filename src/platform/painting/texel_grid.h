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
    /// around it.
    template <class Visit>
    void ForEachNear(const engine::Bounds& box, Visit&& visit) const {
        if (box.IsEmpty() || bounds.IsEmpty()) return;
        const glm::ivec3 low = CellOf(box.min), high = CellOf(box.max);
        const auto texels = map.Texels();
        for (int z = low.z; z <= high.z; ++z) {
            for (int y = low.y; y <= high.y; ++y) {
                const std::size_t row = (static_cast<std::size_t>(z) * cells.y + y) * cells.x;
                for (std::uint32_t i = starts[row + low.x]; i < starts[row + high.x + 1]; ++i)
                    visit(texels[order[i]]);
            }
        }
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
