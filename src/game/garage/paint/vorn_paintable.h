#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "game/prelude.h"
#include "platform/painting/paint_surface.h"

namespace game {

/// The painted mesh: its object's renderer, made ready for painting one submesh the first time that a
/// paint texture asks. That costs a tenth of a second and some 25 MB, kept while the object is active, so
/// only the shown garage car holds it.
///
/// Fields: `submesh`, the painted one (the body's paint, 0, unless told); `aimable`, the others that a stamp
/// may be centred on, such as the trim and the lamps amid the paint (none unless told). Any other submesh,
/// such as the glass, stops the pointer.
class VornPaintable final : public Component {
public:
    /// Null when the object has no mesh.
    std::shared_ptr<const platform::PaintSurface> Surface(int width, int height);

    /// Where a ray in the world first meets the painted submesh, in the mesh's space; none when it meets
    /// anything else first, or the surface is not made yet.
    std::optional<platform::MeshRayCaster::Hit> Aim(Vec3 origin, Vec3 direction) const;
    /// From the world into the mesh's space.
    engine::Mat4 FromWorld() const { return glm::inverse(Object().WorldMatrix()); }

    /// Null when the object has none.
    engine::MeshRenderer* Renderer() const { return Object().Get<engine::MeshRenderer>(); }

private:
    void Load(SceneFields& fields) override;
    void OnDisable() override;

    int submesh = 0;
    std::vector<int> aimable;
    std::shared_ptr<const platform::PaintSurface> surface;
    engine::MeshPtr madeFor;
    glm::ivec2 madeAt{0};
};

}  // namespace game
