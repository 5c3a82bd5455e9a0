#pragma once

#include "game/race/wheels/wheel_parameters.h"

// The parts of a wheel that are a cross-section turned about the axle.
namespace game {

/// A closed drum.
engine::MeshData BuildCenter(const WheelParameters& wheel);
/// A thin barrel with a flange at each edge.
engine::MeshData BuildRimBarrel(const WheelParameters& wheel);
/// From the outside bead, over both shoulders, to the inside bead.
engine::MeshData BuildTire(const WheelParameters& wheel);

}  // namespace game
