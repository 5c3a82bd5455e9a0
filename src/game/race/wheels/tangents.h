#pragma once

#include <vector>

#include "engine/core/mesh_data.h"

namespace game {

/// For each vertex, the unit direction across its normal in which u grows, with the handedness in w. Where
/// the texture coordinates give none, it is any direction across the normal. Throws `std::out_of_range` for
/// an index past the vertices.
std::vector<engine::Vec4> TangentSolver(const engine::MeshData& mesh);

/// The same for a mesh of rings of `segments` + 1 vertices, whose first and last vertex get one tangent.
std::vector<engine::Vec4> FixCylinderTangents(const engine::MeshData& mesh, int segments);

}  // namespace game
