/*
 * Generates the practice ground from two radii once they are loaded, and fills the renderers of
 * child objects that the scene must already contain.
 */
#include "game/race/skid_pad.h"

#include "art/tracks/skid_pad.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/shell/scene_lookup.h"

namespace game {

void SkidPad::Load(SceneFields& fields) {
    fields.Read("radius", radius);
    fields.Read("circleRadius", circleRadius);
}

void SkidPad::OnCreate() {
    const auto show = [this](std::string_view name, engine::MeshData& data) -> engine::MeshRenderer& {
        auto& renderer = RequireChild<engine::MeshRenderer>(Object(), name);
        // The mesh data is moved out, so each part of the pad can be shown only once.
        renderer.mesh = std::make_shared<engine::Mesh>(std::move(data));
        // The collider shares the drawn mesh, so what is seen and what is hit agree; children
        // without a collider are only drawn.
        if (auto* collider = renderer.Object().Get<engine::MeshCollider>()) collider->mesh = renderer.mesh;
        return renderer;
    };

    art::SkidPad pad = art::BuildSkidPad(radius, circleRadius);
    show("Ground", pad.ground)
        .materials.at(0)
        ->Set("_MainTex",
              std::make_shared<engine::Texture>(std::move(pad.asphalt), engine::Texture::Filter::Mipmapped,
                                                engine::Texture::Wrap::Repeat));
    show("Barrier", pad.barrier);
    show("Scenery", pad.scenery);
    show("Sky", pad.sky);
}

}  // namespace game
