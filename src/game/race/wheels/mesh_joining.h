#pragma once

#include "engine/core/mesh_data.h"

namespace game {

/// Adds `part` to the end of `whole` as it stands, keeping every vertex and triangle in its order. A list
/// that only one of the two has is filled up with defaults. Tangents and submeshes are left behind.
void AppendMesh(engine::MeshData& whole, const engine::MeshData& part);

}  // namespace game
