#pragma once

#include <functional>

#include "art/cars/body/car_design.h"

namespace art {

/// The stencils that together cover a figure. `place` takes its points to metres, and `discScale` its radius
/// if it is a disc. A side that lies on the centre line is left open, to join its reflection.
std::vector<Stencil> StencilsOf(const BodyFigure& figure, const std::function<Vec2(Vec2)>& place,
                                float discScale = 1);

}  // namespace art
