#include "game/race/vehicle/tire_mark_renderer.h"

namespace Korvex {
namespace {

constexpr int kMarkOrder = -30;  // Under the car's shadow and neon.

}  // namespace

TireMarkRenderer::TireMarkRenderer() {
    reflected = false;
    material->shader = "tire_mark";
    material->blend = engine::Material::Blend::Alpha;
    material->order = kMarkOrder;
}

engine::Drawing TireMarkRenderer::Describe() {
    marks.Build(Time().now, mesh->Edit());
    return {mesh, {&material, 1}};
}

}  // namespace Korvex
