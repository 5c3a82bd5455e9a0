#pragma once

#include "engine/core/mesh_data.h"

namespace art {

/// A flag to chase, about its foot: a pole and a bright cloth (submesh 0, to be lit), then a tall beam of
/// light that fades upwards (submesh 1, to be added), which shows from far off. The cloth glows in its
/// vertex colour; the beam is white, for the material to tint.
engine::MeshData BuildFlag();

}  // namespace art
