/*
 * Builds a flat patch mesh with half its footprint in the UVs, and places it under its object or
 * on a given ground plane. The mesh is kept between calls to `Describe` and made again when size
 * or spread changes.
 */
#include "engine/render/projector.h"

#include "engine/scene/loading/scene_fields.h"

namespace engine {
namespace {

constexpr int kShadowOrder = -20;  // Under smoke and glass, whatever their distance.

/// Every vertex carries half of the footprint as its UV, from which the shader finds the outline.
MeshData MakePatch(Vec2 size, float spread) {
    // Size 1 with spread 0.6 reaches 1.1 from the centre, so the patch is 2.2 wide.
    const Vec2 reach = size / 2.0f + spread;
    MeshData patch;
    patch.positions = {
        {-reach.x, 0, -reach.y}, {-reach.x, 0, reach.y}, {reach.x, 0, reach.y}, {reach.x, 0, -reach.y}};
    patch.uvs.assign(patch.positions.size(), size / 2.0f);
    patch.indices = {0, 1, 2, 0, 2, 3};
    return patch;
}

}  // namespace

Projector::Projector() : material(std::make_shared<Material>()) {
    reflected = false;
    material->shader = "shadow";
    material->blend = Material::Blend::Alpha;
    material->order = kShadowOrder;
    material->Set("_Color", kBlack);
}

Drawing Projector::Describe() {
    // The first call builds the mesh, since the initial -1s differ from the default size and
    // spread.
    if (patchShape != Vec3(size, spread)) {
        patchShape = Vec3(size, spread);
        patch->Edit() = MakePatch(size, spread);
    }

    Transform place{Object().Position(), Object().Rotation()};
    if (ground) {
        const Vec3 up = Direction(ground->normal);
        const Vec3 heading = place.rotation * kForward;
        // Drops the object's height above the plane: 2 above level ground moves it 2 down.
        place.position -= up * glm::dot(place.position - ground->point, up);
        // The heading loses its part along the normal, so the patch turns with the object but
        // stays flat on a slope.
        place.rotation = LookRotation(heading - up * glm::dot(heading, up), up);
    }
    return {patch, {&material, 1}, place.Matrix()};
}

void Projector::Load(SceneFields& fields) {
    if (const DataNode* node = fields.Take("material")) material = ReadMaterial(*node);
    fields.Read("size", size);
    fields.Read("spread", spread);
}

}  // namespace engine
