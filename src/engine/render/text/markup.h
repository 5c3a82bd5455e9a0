#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/text/text_layout.h"

// The tags that a label reads. Anything else between angle brackets is drawn as it stands.
//
//     <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red>   until </color>; they nest
//     <br>                                              the same as '\n'
//     <align=left>, <align=center>, <align=right>       for the line that it is on
//     <line-height=20>, <line-height=1.5em>             for the breaks that follow; next to nothing puts two
//                                                       lines side by side
//     <sprite=11>, <sprite=11 color=#RRGGBB>            5 clock, 8 diamond, 9 star, 11 coin, 12 trophy
//     <noparse>                                         no tags until </noparse>
namespace engine {

/// Wraps text from a player or a peer so that it is drawn as it stands inside a label that reads markup.
std::string EscapeMarkup(std::string_view text);

/// What a reader sees: tags and sprites removed, line breaks as '\n'.
std::string StripMarkup(std::string_view text);

struct MarkedCharacter {
    char32_t code = 0;
    std::string_view icon;  ///< A sprite's name in the icon font, in place of a code. It lasts for ever.
    std::optional<Color> color;
};

/// From one baseline to the next: the sum of both lengths.
struct LineHeight {
    float units = 0;
    float ems = 0;

    float At(float size) const { return units + ems * size; }
};

/// The text between two written line breaks.
struct Paragraph {
    std::vector<MarkedCharacter> characters;
    std::optional<TextAlign> align;
    std::optional<LineHeight> lineHeight;  ///< As it stands at the paragraph's end.
};

/// Both give at least one paragraph.
std::vector<Paragraph> ParseMarkup(std::string_view text);
std::vector<Paragraph> ParsePlainText(std::string_view text);

}  // namespace engine
