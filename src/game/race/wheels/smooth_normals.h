#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace game {

/// A normal for each vertex: the mean of its own faces, and of those other faces at its position (to a
/// hundredth of a millimetre) that are within `angle` degrees of its last face. A vertex with no face of any
/// area gets zero. Throws `std::out_of_range` for an index past the vertices.
std::vector<engine::Vec3> RecalculateSmoothNormals(const std::vector<engine::Vec3>& vertices,
                                                   std::span<const std::uint32_t> indices, float angle);

}  // namespace game
