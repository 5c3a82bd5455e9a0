#pragma once

#include "engine/core/pixmap.h"

namespace sheets {

/// Every brush of the three palettes: a row of each set at `width` pixels on the interface's ink, then the
/// same at icon size on ink, on a red car in white and on a yellow one in black.
engine::Pixmap BrushSheet(int width);

}  // namespace sheets
