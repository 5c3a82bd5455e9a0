#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/text/fonts.h"

namespace engine {

enum class TextAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    FontFace face = FontFace::Body;
    float size = 18;     ///< The em, in the caller's units.
    float minSize = 14;  ///< Text that does not fit shrinks down to this, and is then cut with an ellipsis.
    TextAlign align = TextAlign::Left;
    /// Middle centres the capitals, as the eye expects.
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    float lineHeight = 1.25f;  ///< Ems from one baseline to the next.
    float tracking = 0;        ///< Extra ems between letters.
    bool wrap = false;
    bool capitals = false;
    bool tabularFigures = false;
    bool markup = true;  ///< Off: every character is drawn as it stands.

    bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
    FontFace face = FontFace::Body;
    GlyphId id = 0;
    Vec2 pen{0};                 ///< Its origin, on the baseline.
    float size = 0;              ///< Its em.
    std::optional<Color> color;  ///< Set by markup.
};

/// Text that has been shaped, broken into lines and placed in a box whose bottom left corner is (0, 0). It
/// does not depend on the screen's resolution, so keep it until the text, the style or the box changes.
struct TextLayout {
    Vec2 extent{0};  ///< The room that the text takes.
    /// The x of the caret before each character and after the last. Only for a single line without markup.
    std::vector<float> carets;
    std::vector<PlacedGlyph> glyphs;  ///< Without the spaces.
};

/// A side of `box` may be infinite: nothing is fitted along it, and the box is as large as the text there.
TextLayout LayOutText(const Fonts& fonts, std::string_view text, const TextStyle& style, Vec2 box);

}  // namespace engine
