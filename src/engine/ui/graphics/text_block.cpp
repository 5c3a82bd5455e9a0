/*
 * Fills a TextStyle from data fields, and keeps the last layout of a TextBlock so that repeating a
 * request costs a comparison instead of shaping.
 */
#include "engine/ui/graphics/text_block.h"

namespace engine {

void ReadTextStyle(FieldReader& fields, TextStyle& style) {
    // An absent word leaves what the caller had set, so defaults belong in the style before this
    // call.
    if (const DataNode* word = fields.Take("font")) {
        style.face = Choose<FontFace>(
            *word, {{"body", FontFace::Body}, {"strong", FontFace::Strong}, {"display", FontFace::Display}});
    }
    if (const DataNode* word = fields.Take("align")) {
        style.align = Choose<TextAlign>(
            *word, {{"left", TextAlign::Left}, {"centre", TextAlign::Centre}, {"right", TextAlign::Right}});
    }
    if (const DataNode* word = fields.Take("verticalAlign")) {
        style.verticalAlign = Choose<VerticalAlign>(*word, {{"top", VerticalAlign::Top},
                                                            {"middle", VerticalAlign::Middle},
                                                            {"bottom", VerticalAlign::Bottom}});
    }
    fields.Read("size", style.size);
    fields.Read("minSize", style.minSize);
    fields.Read("lineHeight", style.lineHeight);
    fields.Read("tracking", style.tracking);
    fields.Read("wrap", style.wrap);
    fields.Read("capitals", style.capitals);
    fields.Read("tabularFigures", style.tabularFigures);
    fields.Read("markup", style.markup);
}

const TextLayout& TextBlock::LayOut(const Fonts& fonts, std::string_view text, const TextStyle& style,
                                    Vec2 box) {
    // The fonts are not compared, so a block must be used with one set of fonts.
    if (!last || last->box != box || last->text != text || last->style != style) {
        // The text is copied because the caller's view may be gone by the next call.
        last = {std::string(text), style, box};
        layout = LayOutText(fonts, text, style, box);
    }
    // Refers to the block's own layout, which the next differing request overwrites. Label
    // therefore measures and draws with separate blocks.
    return layout;
}

}  // namespace engine
