#pragma once

#include <vector>

#include "engine/core/pixmap.h"

namespace art {

/// The three brush palettes of the skin editor.
enum class BrushSet { Strip, Tribal, Logo };

/// Every brush is a square of this many pixels a side. Shapes keep a margin of at least 3% of it clear.
inline constexpr int kBrushSize = 512;

/// The set's brushes, in palette order; each white with an alpha mask (straight alpha, white in every pixel,
/// so that filtering never darkens an edge). About 1 px of anti-aliased edge; no part narrower than about 3%
/// of the square, so the shapes still read as 56 px icons. Deterministic and safe on any thread; a set takes
/// a few milliseconds.
std::vector<engine::Pixmap> BuildBrushes(BrushSet set);

/// How many each set has.
int BrushCount(BrushSet set);

}  // namespace art
