/*
 * Makes the surface that stamps are drawn on when it is first asked for, keeps it for the mesh and
 * size it was made from, and meets world rays with it in the mesh's own space.
 */
#include "game/garage/paint/vorn_paintable.h"

#include "engine/scene/loading/scene_fields.h"

namespace game {

void VornPaintable::Load(SceneFields& fields) {
    fields.Read("submesh", submesh);
    fields.Read("aimable", aimable);
}

void VornPaintable::OnDisable() {
    surface.reset();
    madeFor.reset();
}

std::shared_ptr<const platform::PaintSurface> VornPaintable::Surface(int width, int height) {
    const engine::MeshRenderer* renderer = Renderer();
    if (!renderer || !renderer->mesh) return nullptr;
    if (!surface || madeFor != renderer->mesh || madeAt != glm::ivec2(width, height)) {
        surface =
            std::make_shared<platform::PaintSurface>(renderer->mesh->Data(), submesh, width, height, aimable);
        madeFor = renderer->mesh;
        madeAt = {width, height};
    }
    return surface;
}

std::optional<platform::MeshRayCaster::Hit> VornPaintable::Aim(Vec3 origin, Vec3 direction) const {
    // Aiming never makes the surface, so Surface must come first, and again after OnDisable.
    if (!surface) return std::nullopt;
    const engine::Mat4 toMesh = FromWorld();
    const Vec3 from(toMesh * engine::Vec4(origin, 1));
    // With w = 0 the object's position does not shift the direction.
    const Vec3 along = engine::Direction(Vec3(toMesh * engine::Vec4(direction, 0)));
    return surface->Aim(from, along);
}

}  // namespace game
