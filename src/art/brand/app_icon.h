#pragma once

#include "engine/core/pixmap.h"

namespace art {

/// The game's Z on a dark rounded tile, `size` pixels square.
engine::Pixmap MakeAppIcon(int size);

}  // namespace art
