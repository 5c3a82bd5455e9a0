/*
 * Joins meshes by appending each vertex list and shifting the part's indices past the vertices
 * already there.
 */
#include "game/race/wheels/mesh_joining.h"

namespace game {

void AppendMesh(engine::MeshData& whole, const engine::MeshData& part) {
    const std::size_t base = whole.positions.size();
    const auto append = [&](auto& list, const auto& more) {
        if (list.empty() && more.empty()) return;
        // Pads a list that `whole` lacked up to `base`, so the part's values line up with its own
        // vertices; the resize below pads the opposite case.
        list.resize(base);
        list.insert(list.end(), more.begin(), more.end());
        list.resize(base + part.positions.size());
    };
    append(whole.positions, part.positions);
    append(whole.normals, part.normals);
    append(whole.uvs, part.uvs);
    append(whole.colors, part.colors);
    append(whole.surfaces, part.surfaces);
    for (const std::uint32_t index : part.indices)
        whole.indices.push_back(index + static_cast<std::uint32_t>(base));
}

}  // namespace game
