#pragma once

#include <optional>

#include "engine/render/drawable.h"

namespace engine {

/// Lays a soft patch on the ground under its object: a contact shadow with the shader "shadow", a pool of
/// light with "underglow".
///
/// Fields: `material`, `size`, `spread`.
class Projector final : public Drawable {
public:
    struct Plane {
        Vec3 point{0};
        Vec3 normal = kUp;
    };

    Projector();

    Drawing Describe() override;

    MaterialPtr material;  ///< A black shadow unless changed.
    Vec2 size{1};          ///< The footprint along the object's x and z.
    float spread = 0.6f;   ///< Metres beyond the footprint at which the patch has faded out.
    /// In the world. Without one the patch lies in the object's own x-z plane.
    std::optional<Plane> ground;

private:
    void Load(SceneFields& fields) override;

    MeshPtr patch = std::make_shared<Mesh>();
    Vec3 patchShape{-1};  ///< The size and the spread that `patch` was made for.
};

}  // namespace engine
