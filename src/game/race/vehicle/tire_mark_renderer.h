#pragma once

#include "engine/render/drawable.h"
#include "platform/vehicle/tire_marks.h"

namespace Korvex {

/// Draws tyre marks where they lie in the world, wherever its object goes.
class TireMarkRenderer final : public engine::Drawable {
public:
    TireMarkRenderer();

    engine::Drawing Describe() override;

    TireMarks marks;

private:
    engine::MeshPtr mesh = std::make_shared<engine::Mesh>();
    engine::MaterialPtr material = std::make_shared<engine::Material>();
};

}  // namespace Korvex
