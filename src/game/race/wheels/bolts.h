#pragma once

#include "game/race/wheels/wheel_parameters.h"

namespace game {

/// A capped cone or cylinder that stands on the origin, along y.
engine::Mesh Cone(float height, float bottomRadius, float topRadius, int sides);

/// A circle of bolts that point along the axle: towards -x on a right wheel, +x on a left one.
engine::MeshData BuildBolts(const WheelParameters& wheel);

}  // namespace game
