#include "engine/render/flare.h"

#include "engine/scene/loading/scene_fields.h"

namespace engine {
namespace {

constexpr int kFlareOrder = 10;  // Over lenses and smoke.

/// The shader places the corners by their UVs. The positions only span the box that the card can turn in.
MeshData MakeCard() {
    MeshData card;
    card.positions = {Vec3(-1), Vec3(-1), Vec3(1), Vec3(1)};
    card.uvs = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    card.indices = {0, 1, 2, 0, 2, 3};
    return card;
}

}  // namespace

Flare::Flare() : card(std::make_shared<Mesh>(MakeCard())) {
    reflected = false;
    material->shader = "flare";
    material->blend = Material::Blend::Additive;
    material->order = kFlareOrder;
}

Drawing Flare::Describe() {
    material->Set("_Color", color);
    const Transform place{Object().Position(), Object().Rotation(), Vec3(size / 2)};
    return {card, {&material, 1}, place.Matrix()};
}

void Flare::Load(SceneFields& fields) {
    fields.Read("color", color);
    fields.Read("size", size);
}

}  // namespace engine
