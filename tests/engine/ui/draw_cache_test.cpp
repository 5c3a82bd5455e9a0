/*
 * Checks that cached drawing gives the same result as drawing afresh. One half renders a small
 * interface offscreen, changes one property and compares screenshots with those of an interface
 * that had the change from its first frame. The other half records part of a draw list as a piece,
 * adds it to a second list and compares the resulting triangles exactly.
 */
#include "engine/ui/graphics/draw_cache.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/files.h"
#include "engine/ui/graphics/icon.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "support/test_game.h"

namespace engine {
namespace {

/// A panel with a glow, a border, a label and a bar in it, and an icon beside it, drawn offscreen.
class Hud : public test::TestGame {
public:
    Hud()
        : TestGame(R"(  - {name: Screen, Canvas: {}, children: [
      {name: panel, Widget: {anchor: centre, size: [480, 260]},
       Image: {color: "#203040", radius: 24, borderWidth: 3, border: "#8090A0", glowSpread: 20, glow: ["#18DCFF", 0.4]},
       children: [
        {name: score, Widget: {anchor: top, position: [0, -20], size: [440, 120]},
         Label: {text: "120 DP", font: display, size: 80, color: "#FFFFFF", align: centre}},
        {name: bar, Widget: {anchor: bottom, position: [0, 30], size: [400, 24]},
         Image: {color: "#FF3D7F", radius: 999, fillAmount: 0.3}}]},
      {name: icon, Widget: {anchor: bottom-left, position: [80, 80], size: 96}, Icon: {name: chevron-left, size: 80}}]})",
                   [](app::ApplicationSetup& setup) {
                       setup.screen = app::ApplicationSetup::Screen::Offscreen;
                       setup.size = {640, 360};
                   }) {}

    /// The next frame, as the player would see it.
    Pixmap Frame() {
        // The step must come before the screenshot, so that a change just made has a frame in
        // which to be drawn.
        Step();
        return App().Screenshot();
    }
};

/// The largest difference in any channel of any pixel.
int Difference(const Pixmap& a, const Pixmap& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const Pixel p = a.pixels[i];
        const Pixel q = b.pixels[i];
        largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
    return largest;
}

// One test parameter: a name for reports and test names, and the edit to make on a game.
struct Change {
    const char* name;
    std::function<void(test::TestGame&)> apply;
};

// GoogleTest finds this by its name and prints the parameter with it, where it would otherwise
// show raw bytes.
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class DrawCacheTest : public testing::TestWithParam<Change> {};

// Each change must show on the first frame drawn after it, as it does in an interface that starts out so.
TEST_P(DrawCacheTest, AChangeShowsOnTheNextFrame) {
    // Built in a block of its own so that the fresh interface is gone before the second one
    // starts. It gets the change before it has drawn anything, so it has no earlier drawing to
    // reuse.
    const Pixmap expected = [] {
        Hud fresh;
        GetParam().apply(fresh);
        return fresh.Frame();
    }();

    Hud hud;
    const Pixmap before = hud.Frame();
    // With nothing changed, a second frame must match the first to the last bit of colour.
    EXPECT_EQ(Difference(hud.Frame(), before), 0);
    GetParam().apply(hud);
    const Pixmap after = hud.Frame();
    // The change has to be plainly visible. Without this check, an edit that did nothing would
    // pass the comparison below.
    EXPECT_GT(Difference(after, before), 64);
    // One level of difference per channel is allowed for rounding.
    EXPECT_LE(Difference(after, expected), 1);
}

// Most of these edits just assign a field, so the drawing has to notice the new value by itself.
// They cover a widget's own look, its parent's place, the object's transform and its active state.
// The lambdas are generic, which is why the calls need the word "template".
INSTANTIATE_TEST_SUITE_P(
    Changes, DrawCacheTest,
    testing::Values(
        Change{"LabelText", [](auto& game) { game.template Get<Label>("score").text = "125 DP"; }},
        Change{"LabelColour", [](auto& game) { game.template Get<Label>("score").color = kBlack; }},
        Change{"LabelStyle", [](auto& game) { game.template Get<Label>("score").style.size = 60; }},
        Change{"ImageColour",
               [](auto& game) {
                   game.template Get<Image>("panel").color = Color{1, 0, 0, 1};
               }},
        Change{"Border", [](auto& game) { game.template Get<Image>("panel").borderWidth = 12; }},
        Change{"FillAmount", [](auto& game) { game.template Get<Image>("bar").SetFillAmount(0.8f); }},
        Change{"Pressed", [](auto& game) { game.template Get<Widget>("panel").emphasis.press = 1; }},
        Change{"Faded", [](auto& game) { game.template Get<Widget>("panel").opacity = 0.3f; }},
        Change{"ParentMoved",
               [](auto& game) {
                   // The label and the bar inside the panel must move with it although nothing of
                   // their own has changed.
                   game.template Get<Widget>("panel").position = {60, -30};
               }},
        Change{"Nudged",
               [](auto& game) {
                   game.template Get<Widget>("icon").offset = {40, 0};
               }},
        Change{"Grown", [](auto& game) { game.Object("panel").local.scale = Vec3(1.25f); }},
        Change{"Turned", [](auto& game) { game.Object("panel").local.rotation = Vec3(0, 0, 0.3f); }},
        Change{"IconShown", [](auto& game) { game.template Get<Icon>("icon").Show("chevron-right"); }},
        Change{"Hidden", [](auto& game) { game.Object("score").SetActive(false); }}),
    [](const auto& each) { return each.param.name; });

// A vertex with its batch's texture, compared field by field. Textures are compared by address, so
// equal corners must share the very same texture.
struct Corner {
    bool operator==(const Corner&) const = default;

    const Texture* texture;
    Vec2 position;
    Vec2 uv;
    Vec4 color;
};

/// The corners of every triangle of a list, in drawing order.
std::vector<Corner> Corners(const DrawList& list) {
    std::vector<Corner> corners;
    std::size_t index = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
        for (const std::size_t end = index + batch.indexCount; index < end; ++index) {
            const DrawList::Vertex& vertex = list.Vertices()[list.Indices()[index]];
            corners.push_back({batch.texture.get(), vertex.position, vertex.uv, vertex.color});
        }
    }
    return corners;
}

TEST(DrawnPiece, AddsAgainWhatWasDrawnAcrossTexturesAndIntoTheBatchBefore) {
    // Both lists are built on these fonts, so their text can be compared by texture address too.
    Fonts fonts{InstalledFilesDirectory() / "fonts"};
    const auto picture = std::make_shared<Texture>(Pixmap(4, 4));
    const TextLayout text = LayOutText(fonts, "Go 42", {.size = 20}, Vec2(kUnbounded));
    // Both lists get this same beginning, a scaled and shifted state and one filled shape, so the
    // recorded piece finds an open batch to join.
    const auto before = [](DrawList& list) {
        list.SetState({.transform = {Vec3(1.5f, 0, 0), Vec3(0, 1.5f, 0), Vec3(3, 2, 1)}});
        list.Fill({{{2, 2}, {30, 20}}, 6}, kWhite);
    };

    DrawList drawn(fonts);
    before(drawn);
    // Marks the end of the shared beginning, so that Take records what is drawn after it and
    // nothing before.
    const DrawnPiece::Mark start = DrawnPiece::End(drawn);
    drawn.Stroke({{{4, 30}, {60, 50}}, 8}, 2, Color{0.2f, 0.4f, 1, 0.8f});
    drawn.Picture({{{4, 60}, {40, 90}}, 4}, picture, {{0, 0}, {1, 1}}, kWhite);
    drawn.Text(text, {10, 100}, kWhite);
    drawn.Fill({{{0, 0}, {50, 50}}, 25}, kWhite, {.sweep = Portion::Sweep::Clockwise, .amount = 0.4f});
    DrawnPiece piece;
    piece.Take(drawn, start);

    DrawList again(fonts);
    before(again);
    piece.AddTo(again);
    // Equal counts mean the piece joined the batch already there instead of opening another one.
    EXPECT_EQ(again.Batches().size(), drawn.Batches().size());
    // Guards against comparing two lists that are nearly empty.
    EXPECT_GT(Corners(drawn).size(), 300);
    EXPECT_TRUE(Corners(again) == Corners(drawn));
}

}  // namespace
}  // namespace engine
