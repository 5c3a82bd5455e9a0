/*
 * Builds the showroom's two meshes from the design in the scene's fields as the component loads
 * and moves each into its linked renderer; all three fields are required, and the design is not
 * kept.
 */
#include "game/menus/showroom.h"

#include "art/showroom/showroom.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/loading/scene_fields.h"

namespace game {

void Showroom::Load(SceneFields& fields) {
    art::ShowroomDesign design;
    Ref<engine::MeshRenderer> hall;
    Ref<engine::MeshRenderer> floor;
    fields.Require("design", design);
    fields.RequireLink("hall", hall);
    fields.RequireLink("floor", floor);

    art::ShowroomModel model = art::BuildShowroom(design);
    hall->mesh = std::make_shared<engine::Mesh>(std::move(model.hall));
    floor->mesh = std::make_shared<engine::Mesh>(std::move(model.floor));
}

}  // namespace game
