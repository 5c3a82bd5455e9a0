/*
 * Turns a paragraph's characters into cells measured in ems. Neighbouring letters are shaped
 * together as one run, even across a change of colour, while each sprite ends the run and makes a
 * cell of its own. Each character goes into the run as exactly one code, so a shaped glyph's index
 * leads back to its character.
 */
#include "engine/render/text/shaping.h"

#include <clocale>
#include <cwctype>

namespace engine {
namespace {

/// An icon has a margin inside its em; at this size its ink stands a little taller than the capitals.
constexpr float kSpriteEms = 1.1f;
constexpr char32_t kInvisible = U'\u200B';

char32_t ToCapital(char32_t code) {
    // Not the player's locale: the same text must look the same on every machine.
    static const std::unique_ptr<std::remove_pointer_t<locale_t>, void (*)(locale_t)> kUnicode(
        newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr), freelocale);
    return kUnicode ? towupper_l(code, kUnicode.get()) : std::towupper(code);
}

char32_t AsShown(char32_t code, const TextStyle& style) {
    // Tested before the control characters, because a tab is one of them.
    if (code == U'\t') return U' ';
    if (code < U' ') return kInvisible;
    return style.capitals ? ToCapital(code) : code;
}

TextCell SpriteCell(const Fonts& fonts, const MarkedCharacter& sprite, const TextStyle& style) {
    const Typeface& icons = fonts.Face(FontFace::Icons);
    const char32_t code = fonts.FindIcon(sprite.icon).value_or(U'?');
    const ShapedGlyph shaped = icons.Shape({&code, 1}, false).front();
    // Centres the icon on the capitals: with cap heights of 0.7 for text and 0.8 for icons, (0.7 -
    // 0.88) / 2 lowers it by 0.09 em.
    const float rise = (fonts.Face(style.face).CapHeight() - icons.CapHeight() * kSpriteEms) / 2;
    return {.glyph = {FontFace::Icons, shaped.id, {0, rise}, kSpriteEms, sprite.color},
            .advance = shaped.advance * kSpriteEms + style.tracking};
}

}  // namespace

std::vector<TextCell> ShapeCharacters(const Fonts& fonts, std::span<const MarkedCharacter> characters,
                                      const TextStyle& style) {
    std::vector<TextCell> cells;
    for (std::size_t next = 0; next < characters.size();) {
        if (!characters[next].icon.empty()) {
            cells.push_back(SpriteCell(fonts, characters[next], style));
            cells.back().character = next++;
            continue;
        }

        const std::size_t first = next;
        std::u32string run;
        while (next < characters.size() && characters[next].icon.empty())
            run += AsShown(characters[next++].code, style);
        for (const ShapedGlyph& shaped : fonts.Face(style.face).Shape(run, style.tabularFigures)) {
            const std::size_t character = first + shaped.character;
            // Glyphs that take no room, such as a combining accent, get no tracking, or it would
            // open a gap after their letter.
            cells.push_back({.glyph = {style.face, shaped.id, shaped.offset, 1, characters[character].color},
                             .advance = shaped.advance > 0 ? shaped.advance + style.tracking : 0,
                             .character = character,
                             .isSpace = run[shaped.character] == U' '});
        }
    }
    return cells;
}

}  // namespace engine
