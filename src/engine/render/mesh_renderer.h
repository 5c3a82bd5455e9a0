#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

/// Draws a mesh where its object is.
///
/// Fields: `materials`.
class MeshRenderer : public Component {
public:
    MeshPtr mesh;                        ///< Null draws nothing.
    std::vector<MaterialPtr> materials;  ///< One for each submesh; without one, a plain "surface".

protected:
    void Load(SceneFields& fields) override;
};

}  // namespace engine
