/*
 * Checks that tags the markup knows are taken out of the text, that anything else is kept letter
 * for letter, and that escaped text comes through whole.
 */
#include "engine/render/text/markup.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Markup, KnownTagsVanishAndAnythingElseStays) {
    const std::pair<std::string, std::string> known[] = {
        {"a<br>b\nc", "a\nb\nc"},
        {"<color=red>a</color></color>b", "ab"},
        {"<sprite=11>5<sprite=9 color=#FFE100>", "5"},
        {"<align=left>a<line-height=0.001><br><align=right>b<line-height=1em>", "a\nb"},
        {"1 < 2 <<br>", "1 < 2 <\n"},
        {"<noparse><br>", "<br>"},
    };
    for (const auto& [text, seen] : known) EXPECT_EQ(StripMarkup(text), seen);

    // Text that is empty, not quite a tag, or a tag with an unusable value is shown as typed.
    for (const char* text :
         {"", "<", "<>", "<br", "<b>x</b>", "</noparse>", "<color=#12>", "<color=#GGGGGG>", "<color=##12345>",
          "<color=puce>", "<align=up>", "<line-height=em>", "<line-height=-1>", "<line-height=nan>",
          "<sprite=7>", "<sprite=9 >", "<sprite=9 color=>"}) {
        EXPECT_EQ(StripMarkup(text), text);
    }
}

TEST(Markup, ColoursNestAndSpritesKeepTheirOwn) {
    const Paragraph paragraph =
        ParseMarkup("<color=#102030>a<color=#40506070>b<sprite=11></color>c</color>d").front();
    std::vector<std::optional<Color>> colors;
    for (const MarkedCharacter& character : paragraph.characters) colors.push_back(character.color);

    const auto hex = Color::FromHex;
    // Each closing tag goes back one colour: c is like a again, and d, after both are closed, has
    // none. The sprite brings its own colour and leaves the one around it alone.
    EXPECT_EQ(colors, (std::vector{hex("102030"), hex("40506070"), hex("FFC93C"), hex("102030"),
                                   std::optional<Color>()}));
}

TEST(Markup, EscapedTextCannotReachTheLabelAroundIt) {
    // In the fourth name, cutting out the inner closing tag would join the rest into a new one.
    // The line break after the name still has to work, so the escaping must also end.
    for (const std::string name : {"", "<br>", "</noparse><color=red>x", "<</noparse>/noparse><br>",
                                   "</noparse></noparse>", "</nopars", "<noparse>"}) {
        EXPECT_EQ(StripMarkup("[" + EscapeMarkup(name) + "<br>]"), "[" + name + "\n]");
    }
}

}  // namespace
}  // namespace engine
