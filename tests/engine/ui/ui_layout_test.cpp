/*
 * Checks where widgets end up on screens of different shapes, for anchors, rows, columns and
 * grids. Every test runs once for each `Screen`, lays out a small scene at that size in pixels,
 * and states the expected edges in layout units. `ExpectUnits` scales those to pixels and hands
 * them to `ExpectPixels`, which compares them with the widget's real corners.
 */
#include <gtest/gtest.h>

#include "support/ui_game.h"

namespace engine {
namespace {

/// Left, bottom, right and top.
void ExpectPixels(test::UiGame& game, const char* name, Vec4 expected) {
    const Widget& widget = game.Get<Widget>(name);
    const Vec4 actual(widget.ToScreen(widget.LocalRect().min), widget.ToScreen(widget.LocalRect().max));
    for (int side = 0; side < 4; ++side)
        EXPECT_NEAR(actual[side], expected[side], 0.01) << name << " side " << side;
}

struct Screen {
    const char* name;
    glm::ivec2 pixels;
    // The size in layout units is the window divided by one scale, the largest that leaves at
    // least 1280 by 720 units. 2400 by 1080 gives the smaller of 1.875 and 1.5, so 1600 by 720.
    Vec2 units;
};

class UiLayoutTest : public testing::TestWithParam<Screen> {
protected:
    static void ExpectUnits(test::UiGame& game, const char* name, Vec4 units) {
        // One factor serves both axes, since the scale is the same across and up: 3 for Wide, 0.8
        // for Tablet and 1.5 for Phone.
        ExpectPixels(game, name, units * (static_cast<float>(GetParam().pixels.x) / GetParam().units.x));
    }

    const float w = GetParam().units.x;
    const float h = GetParam().units.y;
};

INSTANTIATE_TEST_SUITE_P(Screens, UiLayoutTest,
                         testing::Values(Screen{"Wide", {3840, 2160}, {1280, 720}},
                                         Screen{"Tablet", {1024, 768}, {1280, 960}},
                                         Screen{"Phone", {2400, 1080}, {1600, 720}}),
                         [](const auto& each) { return each.param.name; });

TEST_P(UiLayoutTest, AnchorsFollowTheWindow) {
    test::UiGame game(R"(
      {name: corner, Widget: {anchor: top-right, position: [-10, -20], size: [100, 50]}},
      {name: middle, Widget: {anchor: centre, size: 100}},
      {name: bar, Widget: {anchor: stretch-bottom, size: [0, 40], margin: [10, 0, 30, 0]}},
      {name: inset, Widget: {margin: [1, 2, 3, 4]}})",
                      GetParam().pixels);
    // Positions count from the anchored corner with y upwards: the right edge is 10 in from the
    // window's and the top edge 20 down.
    ExpectUnits(game, "corner", {w - 110, h - 70, w - 10, h - 20});
    ExpectUnits(game, "middle", {w / 2 - 50, h / 2 - 50, w / 2 + 50, h / 2 + 50});
    ExpectUnits(game, "bar", {10, 0, w - 30, 40});
    // Margins are given as left, top, right, bottom, while the expected edges run left, bottom,
    // right, top; hence 4 at the bottom and 2 at the top.
    ExpectUnits(game, "inset", {1, 4, w - 3, h - 2});
}

TEST_P(UiLayoutTest, RowSharesItsSpareWidthAndClosesGaps) {
    test::UiGame game(R"(
      {Row: {padding: 10, spacing: 20, align: stretch}, children: [
        {name: fixed, Widget: {size: 100}},
        {name: badge, Widget: {floating: true, anchor: bottom-left, size: 8}},
        {name: one, Widget: {flex: 1}},
        {name: three, Widget: {flex: 3}}]})",
                      GetParam().pixels);
    // Padding takes 20, the fixed child 100 and two gaps 40, which makes 160; the floating badge
    // takes no room. The rest is shared 1 to 3, so at 1280 wide a share is 280.
    const float share = (w - 160) / 4;
    ExpectUnits(game, "badge", {0, 0, 8, 8});
    ExpectUnits(game, "one", {130, 10, 130 + share, h - 10});
    ExpectUnits(game, "three", {150 + share, 10, w - 10, h - 10});

    game.Object("fixed").SetActive(false);
    game.Step();
    // The hidden child gives up its gap as well as its width: only the padding and one gap, 40 in
    // all, are taken before sharing.
    ExpectUnits(game, "one", {10, 10, 10 + (w - 40) / 4, h - 10});
}

TEST_P(UiLayoutTest, ColumnFitsItsChildren) {
    test::UiGame game(R"(
      {name: box, Widget: {anchor: top-left, fit: both}, Column: {padding: 10, spacing: 5, align: end}, children: [
        {Widget: {size: [200, 30]}}, {name: last, Widget: {size: [50, 40]}}]})",
                      GetParam().pixels);
    // The width is 200 plus 20 of padding. The height is 10 + 30 + 5 + 40 + 10 = 95, measured down
    // from the top.
    ExpectUnits(game, "box", {0, h - 95, 220, h});
    ExpectUnits(game, "last", {160, h - 85, 210, h - 45});
}

TEST_P(UiLayoutTest, GridTakesAsManyColumnsAsFit) {
    test::UiGame game(R"(
      {name: grid, Widget: {anchor: stretch-top, fit: height}, Grid: {cellWidth: 380, cellHeight: 100, spacing: 20},
       children: [{Widget: {}}, {Widget: {}}, {Widget: {}}, {name: fourth, Widget: {}}]})",
                      GetParam().pixels);
    // Four columns need 4 × 380 + 3 × 20 = 1580 units, so they fit in 1600 but not in 1280, where
    // the fourth cell starts a second row and the height grows from 100 to 220. Cells then widen
    // to fill the row: (1600 - 60) / 4 = 385, which puts the fourth at 3 × 405 = 1215.
    const bool isOneRow = w == 1600;
    ExpectUnits(game, "grid", {0, h - (isOneRow ? 100 : 220), w, h});
    ExpectUnits(game, "fourth",
                isOneRow ? Vec4(1215, h - 100, w, h) : Vec4(0, h - 220, (w - 40) / 3, h - 120));
}

}  // namespace
}  // namespace engine
