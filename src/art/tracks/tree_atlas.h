#pragma once

#include <array>

#include "art/tracks/track_description.h"
#include "engine/core/pixmap.h"

namespace art {

/// Four trees side by side, each drawn from thousands of shaded dots, lit from the right (+u) so that a
/// billboard can be flipped to face its lit side to the sun. Alpha is cover; colours are as displayed.
/// A quarter of the picture is 256 x 512 pixels; the foot of the trunk is at the bottom middle.
engine::Pixmap PaintTreeAtlas(const TreeDesign& trees, std::uint32_t seed);

/// The share of a cell's height that is crown, and its width over its height, for each kind.
struct TreeShape {
    float width = 0.4f;  ///< Of the billboard, over its height.
};
TreeShape ShapeOf(TreeKind kind);

}  // namespace art
