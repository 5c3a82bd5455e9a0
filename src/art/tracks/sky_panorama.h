#pragma once

#include "art/tracks/track_description.h"
#include "engine/core/mesh_data.h"
#include "engine/core/pixmap.h"

namespace art {

/// The sky all round, with its sun and lit clouds, baked: u runs once round from +x towards +z, and v from
/// the zenith at the top to a little below the horizon.
engine::Pixmap PaintSky(const TrackDescription& track, engine::Vec3 towardsSun);

/// A dome for the picture (submesh 0) and rings of far hills in their own colours (submesh 1), about the
/// origin: it is to be kept round the eye.
engine::MeshData BuildSkyDome(const TrackDescription& track, engine::Vec3 towardsSun);

inline constexpr float kSkyRadius = 1100;

}  // namespace art
