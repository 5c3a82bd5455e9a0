#pragma once

#include <span>
#include <vector>

#include "engine/render/text/markup.h"
#include "engine/render/text/text_layout.h"

namespace engine {

/// A glyph with the room that it takes in a line. Lengths are in ems, so cells serve at any size.
struct TextCell {
    PlacedGlyph glyph;          ///< Placed from the cell's start on the baseline.
    float advance = 0;          ///< With the tracking that follows it.
    std::size_t character = 0;  ///< Its place in the paragraph.
    bool isSpace = false;
};

/// Turns one paragraph's letters and sprites into cells, from left to right.
std::vector<TextCell> ShapeCharacters(const Fonts& fonts, std::span<const MarkedCharacter> characters,
                                      const TextStyle& style);

}  // namespace engine
