/*
 * Sorts a map's texels into equal cubes with a counting sort: count per cube, turn the counts into
 * start offsets, then place each texel's index. The texels themselves stay where they are in the
 * map. `CellOf` serves both the sorting here and the box lookups of `ForEachNear`, so the two
 * agree on which cube a point is in.
 */
#include "platform/painting/texel_grid.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

/// Enough for a car at 5 cm; a larger mesh gets larger cubes.
constexpr int kMostCellsAlong = 160;

}  // namespace

TexelGrid::TexelGrid(const TexelMap& map, float cell) : map(map), cell(cell) {
    const auto texels = map.Texels();
    for (const TexelMap::Texel& texel : texels) bounds.Enclose(texel.position);
    if (bounds.IsEmpty()) return;

    const engine::Vec3 size = bounds.Size();
    // A mesh 16 units long gets cubes of 0.1 instead of 0.05, which bounds the size of `starts`.
    this->cell = std::max(cell, std::max({size.x, size.y, size.z}) / kMostCellsAlong);
    cells = glm::max(glm::ivec3(glm::floor(size / this->cell)) + 1, glm::ivec3(1));

    const auto flat = [&](engine::Vec3 position) {
        const glm::ivec3 at = CellOf(position);
        return (static_cast<std::size_t>(at.z) * cells.y + at.y) * cells.x + at.x;
    };
    starts.assign(static_cast<std::size_t>(cells.x) * cells.y * cells.z + 1, 0);
    // Counted one place ahead, so the running sum leaves each cube's start in its own place:
    // counts 2, 0, 3 become 0, 2, 2, 5.
    for (const TexelMap::Texel& texel : texels) ++starts[flat(texel.position) + 1];
    for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];

    order.resize(texels.size());
    // A working copy that advances as cubes fill, leaving `starts` intact for lookups.
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (std::uint32_t i = 0; i < texels.size(); ++i) order[next[flat(texels[i].position)]++] = i;
}

glm::ivec3 TexelGrid::CellOf(engine::Vec3 point) const {
    const glm::ivec3 at(glm::floor((point - bounds.min) / cell));
    // Points outside the bounds go to the nearest border cube, so a box that reaches past the mesh
    // still gives valid indices.
    return glm::clamp(at, glm::ivec3(0), cells - 1);
}

}  // namespace platform
