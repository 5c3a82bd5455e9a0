#pragma once

#include "engine/core/pixmap.h"

namespace art {

/// `tiles` x `tiles` different clouds, each clear at its edges. Alpha is the density, and the grey says how
/// much light from above reaches that billow.
engine::Pixmap PaintSmokePuffs(int tiles);

}  // namespace art
