#pragma once

#include <vector>

#include "engine/render/drawable.h"

namespace engine {

/// Draws a mesh where its object is.
///
/// Fields: `materials`, `reflected`, `smoothed`.
class MeshRenderer : public Drawable {
public:
    Drawing Describe() override;

    MeshPtr mesh;                        ///< Null draws nothing.
    std::vector<MaterialPtr> materials;  ///< One for each submesh; without one, a plain "surface".

protected:
    void Load(SceneFields& fields) override;
};

}  // namespace engine
