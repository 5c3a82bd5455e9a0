/*
 * Pins the garage's pure rules with fixed inputs: how slider values are rounded and labelled, how
 * a car index wraps, and how status lines, numbers, names and colours are written. No scene or
 * server is involved, so a failure here points at a rule itself.
 */
#include "game/garage/garage_rules.h"

#include <gmock/gmock.h>

#include "engine/render/text/markup.h"

namespace game {
namespace {

TEST(GarageRules, EditorValuesAreStoredAndLabelledHalfToEven) {
    // The rounding step is a whole percent for gloss and a tenth for inches: 0.135 is 13.5 percent
    // and goes to 14, while 17.25 is 172.5 tenths and goes to 172, so 17.2.
    struct Case {
        float slider;
        float gloss;
        const char* glossLabel;
        float inches;
        const char* inchLabel;
    };
    const Case cases[]{
        {0.125f, 0.12f, "12%", 17.25f, "17.2\""},  // Halves go to the even neighbour.
        {0.135f, 0.14f, "14%", 17.35f, "17.4\""},
        {0.5f, 0.5f, "50%", 18, "18\""},  // Shortest form: no fraction digits on a whole number.
        {1, 1, "100%", 22, "22\""},
        {0, 0, "0%", 15.04f, "15\""},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(StoredGloss(c.slider), c.gloss) << c.slider;
        EXPECT_EQ(GlossLabel(StoredGloss(c.slider)), c.glossLabel) << c.slider;
        // std::stof stops at the inch mark, so the label also serves as the expected stored
        // number.
        EXPECT_FLOAT_EQ(StoredRimInches(c.inches), std::stof(c.inchLabel)) << c.inches;
        EXPECT_EQ(InchLabel(c.inches), c.inchLabel) << c.inches;
    }
    EXPECT_EQ(StoredSwitch(0.5f), 0);
    EXPECT_EQ(StoredSwitch(0.51f), 1);
    // The result is not clamped to 0 and 1: 1.5 rounds to the even 2.
    EXPECT_EQ(StoredSwitch(1.5f), 2);
}

TEST(GarageRules, BrowsingWrapsAroundAtBothEnds) {
    struct Case {
        int index, count, shown;
    };
    // An empty list gives 0 instead of dividing by zero.
    const Case cases[]{{20, 20, 0},  {-1, 20, 19}, {7, 20, 7}, {0, 20, 0},
                       {19, 20, 19}, {3, 0, 0},    {-5, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(WrapCarIndex(c.index, c.count), c.shown) << c.index << " of " << c.count;
}

TEST(GarageRules, AStatusLinePutsTheTitleLeftAndTheWholeValueRight) {
    const std::string line = StatusLine("Top speed", 233.5f, " Km/h");
    EXPECT_EQ(line, "<align=left>Top speed<line-height=0.001><br><align=right>234 Km/h");
    EXPECT_EQ(engine::StripMarkup(line), "Top speed\n234 Km/h");
    EXPECT_EQ(StatusLine("Brake", 9100, " N"), "<align=left>Brake<line-height=0.001><br><align=right>9100 N");
}

TEST(GarageRules, NumbersNamesAndColoursReadAsTheGarageWritesThem) {
    EXPECT_EQ(ShortNumber(48210), "48210");
    EXPECT_EQ(ShortNumber(1e9f), "1000000000");
    EXPECT_EQ(ShortNumber(17.2f), "17.2");
    EXPECT_EQ(CountLabel(12, kLastRimDesign), "12/43");
    EXPECT_EQ(CarNameOfObject("nissan_silvia_s13(Clone)"), "nissan_silvia_s13");
    EXPECT_EQ(CarNameOfObject("mazda_rx7"), "mazda_rx7");
    // Half of 255 is 127.5, which becomes 128, or 80 in hex.
    EXPECT_EQ(ColorText({1, 0, 0.5f, 1}), "FF0080FF");
    EXPECT_EQ(ColorText(engine::Color::FromRgba(0x18DCFF80)), "18DCFF80");
}

}  // namespace
}  // namespace game
