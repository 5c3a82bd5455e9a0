/*
 * Builds the flag's mesh once, on first use, and hands that one copy to each flag's renderer.
 */
#include "game/race/flag_model.h"

#include "art/tracks/flag_model.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void FlagModel::OnCreate() {
    static const engine::MeshPtr mesh = std::make_shared<engine::Mesh>(art::BuildFlag());
    if (auto* renderer = Object().Get<engine::MeshRenderer>()) renderer->mesh = mesh;
}

}  // namespace game
