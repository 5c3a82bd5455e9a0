#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// A viewpoint, looking along its object's z axis. The main one is what the window shows.
///
/// Fields: `fieldOfView`, `framedAspect`, `near`, `far`.
class Camera final : public Component {
public:
    /// The first running camera on an object tagged "MainCamera", or null.
    static Camera* Main(const World& world);

    /// From the world to clip space, for a view `aspect` times as wide as it is high. Scale is ignored.
    Mat4 ViewProjection(float aspect) const;
    /// Radians from the bottom of the view to its top, for a view `aspect` times as wide as it is high.
    float VerticalFieldOfView(float aspect) const;

    /// Degrees from the bottom of the view to its top, on a view of the framed aspect or a wider one.
    float fieldOfView = 60;
    /// Width to height of the view that the scene is framed for: a narrower view keeps that width and grows
    /// taller, so that what stands at the sides stays in sight. 0 keeps the height on any view.
    float framedAspect = 0;
    float near = 0.2f;
    float far = 1500;

private:
    void Load(SceneFields& fields) override;
};

}  // namespace engine
