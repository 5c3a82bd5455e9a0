#pragma once

#include <vector>

#include "engine/core/pixmap.h"
#include "game/prelude.h"

namespace game {

/// A track's lap as a glowing line on a clear picture, kept in proportion and centred, with a dot on the
/// start line. About 5 ms for 400 x 240.
engine::Pixmap PaintTrackMap(const std::vector<Vec2>& outline, int width, int height, Color line);

}  // namespace game
