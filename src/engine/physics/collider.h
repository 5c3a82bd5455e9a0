#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

inline constexpr int kLayerCount = 32;

/// A shape that bodies run into and rays find. It stands still, unless it is the box of a `RigidBody`.
/// Changes to its fields or its place take effect at the next physics step.
///
/// Fields: `layer`, `isTrigger`, `friction`.
class Collider : public Component {
public:
    int layer = 0;           ///< Its bit in a ray's mask.
    bool isTrigger = false;  ///< Stops no body and no ray; a body reports entering it.
    float friction = 0.4f;   ///< Multiplied by that of what it touches.

protected:
    Collider() = default;

    void Load(SceneFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};

/// Fields: `center`, `size`, and those of `Collider`.
class BoxCollider : public Collider {
public:
    Vec3 center{0};
    Vec3 size{1};

protected:
    void Load(SceneFields& fields) override;
};

/// Triangles, solid from both sides. Bodies slide smoothly over their seams, which they do not over a row of
/// boxes. Moving it or editing its mesh is as slow as making it.
class MeshCollider : public Collider {
public:
    MeshPtr mesh;  ///< Null collides with nothing.
};

}  // namespace engine
