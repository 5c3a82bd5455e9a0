/*
 * Lays out short texts with the installed fonts and checks the glyphs, pens, extents and carets
 * that come back. Most tests go through LayOut for a layout and then Read, which turns glyph ids
 * back into characters so that rows and cuts can be compared as plain strings. Spaces leave no
 * glyph, so "one two" reads as "onetwo". The fixture holds the fonts, and the last test also opens
 * an empty directory to see the failure reported.
 */
#include "engine/render/text/text_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/files.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

// As a side of the box this means no limit, so the text neither wraps, shrinks nor is cut in that
// direction.
constexpr float kEndless = std::numeric_limits<float>::infinity();

class TextLayoutTest : public testing::Test {
protected:
    TextLayout LayOut(std::string_view text, const TextStyle& style = {}, Vec2 box = Vec2(kEndless)) const {
        return LayOutText(fonts, text, style, box);
    }

    /// Reads the glyphs back: '|' between rows, '~' for an ellipsis, '?' for anything but ASCII.
    std::string Read(const TextLayout& layout) const {
        // The loop stops before '~' because that character already stands for the ellipsis here. A
        // real tilde in a test text would therefore read as '?'.
        std::map<GlyphId, char> letters{{GlyphOf(U'\u2026'), '~'}};
        for (char letter = '!'; letter < '~'; ++letter) letters[GlyphOf(letter)] = letter;

        std::string text;
        for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
            // Rows are told apart by exact comparison of pen heights, so two pieces of text read
            // as one row only if their baselines are equal to the last bit.
            if (i > 0 && layout.glyphs[i].pen.y != layout.glyphs[i - 1].pen.y) text += '|';
            text += letters.try_emplace(layout.glyphs[i].id, '?').first->second;
        }
        return text;
    }

    GlyphId GlyphOf(char32_t code) const {
        // The code point is shaped alone in the body face, so an expected id never comes from a
        // ligature or depends on neighbours.
        return fonts.Face(FontFace::Body).Shape({&code, 1}, false).front().id;
    }

    Fonts fonts{InstalledFilesDirectory() / "fonts"};
};

TEST_F(TextLayoutTest, WrapsThenShrinksThenCuts) {
    const struct {
        const char* text;
        bool wrap;
        Vec2 box;
        const char* shown;
        float size;
    } cases[] = {
        {"one two", false, {100, 10}, "onetwo", 18},
        {"one two three", false, {100, 30}, "onetwothree", 15},
        {"one two three four", false, {100, 30}, "onetwothre~", 14},
        {"one two   three four", true, {100, kEndless}, "onetwo|threefour", 18},
        {"one two three four five six seven eight", true, {100, 36}, "onetwothree|fourfivesix~", 14},
        {"Achievements", true, {100, 100}, "Achievements", 14.5f},
        {"0000000000000", true, {50, 100}, "00000|00000|000", 14},
        {"ab", true, {0, 0}, "~", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout = LayOut(c.text, {.wrap = c.wrap}, c.box);
        // This must be an assertion that stops the test, since front() below needs at least one
        // glyph.
        ASSERT_EQ(Read(layout), c.shown);
        EXPECT_NEAR(layout.glyphs.front().size, c.size, 0.5f);
    }
}

// A measured extent is fed back as the box, so rounding in the width sums must not cause a new
// wrap, a smaller size or an ellipsis.
TEST_F(TextLayoutTest, TextFitsTheBoxThatItMeasured) {
    const char* text = "Drift <sprite=9> round the harbour<br>at night";
    for (const bool wrap : {false, true}) {
        const TextStyle style{.align = TextAlign::Centre, .tracking = 0.07f, .wrap = wrap};
        const TextLayout measured = LayOut(text, style, {wrap ? 120 : kEndless, kEndless});
        const TextLayout fitted = LayOut(text, style, measured.extent);
        EXPECT_EQ(fitted.extent, measured.extent);
        EXPECT_EQ(Read(fitted), Read(measured));
    }
}

TEST_F(TextLayoutTest, ACaptionAndItsValueShareOneRowWithoutOverlapping) {
    // The tiny line height makes the break move down by almost nothing, which puts the value on
    // the caption's row. The closing 1em restores normal spacing for whatever row follows.
    const char* text = "<align=left>Weight<line-height=0.001><br><align=right>1250<line-height=1em>";
    const TextLayout roomy = LayOut(text, {.wrap = true}, {200, 30});
    ASSERT_EQ(Read(roomy), "Weight1250");
    EXPECT_EQ(roomy.glyphs.front().pen, LayOut("Weight", {}, {200, 30}).glyphs.front().pen);
    EXPECT_EQ(roomy.glyphs.back().pen,
              LayOut("1250", {.align = TextAlign::Right}, {200, 30}).glyphs.back().pen);

    const TextLayout tight = LayOut(text, {}, {76, 30});
    ASSERT_EQ(Read(tight), "Wei~1250");
    // Glyph 3 is the ellipsis and glyph 4 the '1'. The caption gives way while the value stays
    // whole, and a full font size must fit between their pens.
    EXPECT_LT(tight.glyphs[3].pen.x + tight.glyphs[3].size, tight.glyphs[4].pen.x);

    const TextLayout table = LayOut(std::string(text) + "<br>" + text, {}, {200, 60});
    ASSERT_EQ(Read(table), "Weight1250|Weight1250");
    // The first row has the larger y, so y grows upwards; 1em at size 18 gives the distance of 18.
    EXPECT_NEAR(table.glyphs.front().pen.y - table.glyphs.back().pen.y, 18, 0.01f);
}

TEST_F(TextLayoutTest, StyleChoosesCapitalsFiguresAndMarkup) {
    EXPECT_EQ(Read(LayOut("<color=red>go</color><br>on", {.capitals = true})), "GO|ON");
    EXPECT_EQ(LayOut("é", {.capitals = true}).glyphs.front().id, GlyphOf(U'É'));
    EXPECT_EQ(Read(LayOut("a<br>->", {.markup = false})), "a<br>->");
    EXPECT_LT(LayOut("111").extent.x, LayOut("000").extent.x);
    EXPECT_EQ(LayOut("111", {.tabularFigures = true}).extent, LayOut("000", {.tabularFigures = true}).extent);
    // The pair must be kerned: together the letters are narrower than the sum of their separate
    // widths.
    EXPECT_LT(LayOut("AV").extent.x, LayOut("A").extent.x + LayOut("V").extent.x - 0.5f);
}

TEST_F(TextLayoutTest, EveryCharacterHasACaretEvenWhenItCannotBeDrawn) {
    // There is one caret before each character and one after the last, so empty text still has
    // one. A combining accent, a stray byte, a tab and a control character count as one character
    // each, which makes the last text five long.
    const std::pair<const char*, std::size_t> cases[] = {
        {"", 0}, {"fi -> ", 6}, {"e\u0301x", 3}, {"a\xFF日\t\x01", 5}};
    for (const auto& [text, characters] : cases) {
        const TextLayout layout = LayOut(text, {.markup = false});
        ASSERT_EQ(layout.carets.size(), characters + 1) << text;
        EXPECT_TRUE(std::ranges::is_sorted(layout.carets)) << text;
        EXPECT_NEAR(layout.carets.back(), layout.extent.x, 0.01f) << text;
    }
    for (const char* text : {"\xFF", "日"}) EXPECT_EQ(LayOut(text).glyphs.at(0).id, GlyphOf(U'□'));
}

TEST_F(TextLayoutTest, MissingIconsAndFontsAreReported) {
    EXPECT_TRUE(fonts.FindIcon("chevron-left"));
    // Fonts use ".notdef" for their missing-glyph shape, so it must not pass for an icon.
    for (const char* name : {"", "no-such-icon", ".notdef"}) EXPECT_FALSE(fonts.FindIcon(name)) << name;

    const test::TempDir empty;
    EXPECT_THAT([&] { Fonts{empty.Path()}; },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("Inter-Medium.otf")));
}

}  // namespace
}  // namespace engine
