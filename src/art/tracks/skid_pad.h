#pragma once

#include "engine/core/mesh_data.h"
#include "engine/core/pixmap.h"

namespace art {

/// A round, walled practice ground about the origin.
struct SkidPad {
    engine::MeshData ground;  ///< Textured with `asphalt`, which repeats.
    engine::Pixmap asphalt;
    engine::MeshData barrier;
    engine::MeshData scenery;  ///< Painted circles and lamp masts.
    engine::MeshData sky;      ///< Unlit.
};

/// `circleRadius` is that of the lane to drift round. Metres.
SkidPad BuildSkidPad(float radius, float circleRadius);

}  // namespace art
