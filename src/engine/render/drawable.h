#pragma once

#include <span>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

/// A mesh, how it looks and where it is, for one frame.
struct Drawing {
    MeshPtr mesh;
    std::span<const MaterialPtr> materials;  ///< One for each submesh.
    Mat4 toWorld{1};
};

/// A component that the camera sees while it runs.
class Drawable : public Component {
public:
    /// Called while drawing, so it must leave the scene as it is.
    virtual Drawing Describe() = 0;

    bool reflected = true;  ///< Shows in a `Mirror`.
    /// At the middle quality level, edges are softened in the part of the view round it. For a car's body.
    bool smoothed = false;

protected:
    /// Fails the load when there is no such shader, which would otherwise come out only when it is drawn.
    MaterialPtr ReadMaterial(const DataNode& node) const;
};

}  // namespace engine
