#pragma once

#include <optional>
#include <string>

#include "engine/core/field_reader.h"
#include "engine/render/text/text_layout.h"

namespace engine {

/// Reads `font` (body, strong, display), `size`, `minSize`, `align` (left, centre, right), `verticalAlign`
/// (top, middle, bottom), `lineHeight`, `tracking`, `wrap`, `capitals`, `tabularFigures` and `markup`.
void ReadTextStyle(FieldReader& fields, TextStyle& style);

/// Remembers a layout for as long as it is asked for the same one, since shaping is too slow for every frame.
class TextBlock {
public:
    const TextLayout& LayOut(const Fonts& fonts, std::string_view text, const TextStyle& style, Vec2 box);

private:
    struct Request {
        std::string text;
        TextStyle style;
        Vec2 box;
    };

    std::optional<Request> last;
    TextLayout layout;
};

}  // namespace engine
