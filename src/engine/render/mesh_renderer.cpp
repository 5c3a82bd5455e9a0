#include "engine/render/mesh_renderer.h"

#include "engine/scene/loading/scene_fields.h"

namespace engine {

void MeshRenderer::Load(SceneFields& fields) { fields.Read("materials", materials); }

}  // namespace engine
