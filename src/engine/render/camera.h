#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// A viewpoint, looking along its object's z axis. The main one is what the window shows.
///
/// Fields: `fieldOfView`, `near`, `far`.
class Camera final : public Component {
public:
    /// The first running camera on an object tagged "MainCamera", or null.
    static Camera* Main(const World& world);

    /// From the world to clip space, for a view `aspect` times as wide as it is high. Scale is ignored.
    Mat4 ViewProjection(float aspect) const;

    float fieldOfView = 60;  ///< Degrees from the bottom of the view to its top.
    float near = 0.2f;
    float far = 1500;

private:
    void Load(SceneFields& fields) override;
};

}  // namespace engine
