/*
 * Reads a mesh's materials and drawing flags from scene fields, and describes the mesh at its
 * object's place.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/scene/loading/scene_fields.h"

namespace engine {

Drawing MeshRenderer::Describe() { return {mesh, materials, Object().WorldMatrix()}; }

void MeshRenderer::Load(SceneFields& fields) {
    if (const DataNode* list = fields.Take("materials")) {
        // A list replaces the materials already set; without one they stay.
        materials.clear();
        for (const DataNode& item : list->Items()) materials.push_back(ReadMaterial(item));
    }
    fields.Read("reflected", reflected);
    fields.Read("smoothed", smoothed);
}

}  // namespace engine
