/*
 * Draws lists of shapes, text and pictures into a 64 by 64 offscreen window, reads the pixels back
 * and measures them. Screen clears to black, draws a list and returns the picture; TakeInk turns
 * that into an Ink and empties the list for the next round. Tests that call Show directly keep
 * their list, to see the same commands drawn again after a texture, the atlas or the window has
 * changed.
 */
#include "engine/render/flat_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/render/window.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

constexpr int kSide = 64;
const Rect kWhole{{0, 0}, {kSide, kSide}};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

struct Screen {
    Pixmap Show(const DrawList& list) {
        renderer.Clear(kBlack);
        renderer.Draw(list, window.PixelSize());
        return window.ReadPixels();
    }

    // Declared before the renderer, so that it is built first and destroyed last; the renderer
    // needs its context.
    Window window{{.size = {kSide, kSide}, .offscreen = true}};
    FlatRenderer renderer{Assets()};
};

/// What was drawn in white on black, in pixels with y up.
struct Ink {
    explicit Ink(const Pixmap& picture) {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Pictures have row 0 at the top, so y is turned over. For white on black one
                // channel is enough.
                const int level = picture.At(x, kSide - 1 - y).r;
                area += static_cast<float>(level) / 255;
                if (level > 0 && level < 255) ++softPixels;
                if (level > 127)
                    bounds = {glm::min(bounds.min, Vec2(x, y)), glm::max(bounds.max, Vec2(x + 1, y + 1))};
            }
        }
    }

    float area = 0;
    int softPixels = 0;
    // Inside out at first, so that the first bright pixel sets both corners. If nothing is drawn
    // it stays that way.
    Rect bounds{kWhole.max, kWhole.min};
};

// The columns are the turned x axis, the same axis a quarter turn further on, and the origin.
// Transform(2, 0, {3, 4}) takes (1, 1) to (5, 6).
glm::mat3 Transform(float scale, float radians = 0, Vec2 origin = {0, 0}) {
    const Vec2 x = scale * Vec2(std::cos(radians), std::sin(radians));
    return {Vec3(x, 0), Vec3(-x.y, x.x, 0), Vec3(origin, 1)};
}

class FlatRendererTest : public testing::Test {
protected:
    Ink TakeInk() {
        const Ink ink(screen->Show(list));
        list.Clear();
        return ink;
    }

    Fonts fonts{InstalledFilesDirectory() / "fonts"};
    DrawList list{fonts};
    // Held by pointer so that a test can replace the window while the list and its textures live
    // on.
    std::unique_ptr<Screen> screen = std::make_unique<Screen>();
};

TEST_F(FlatRendererTest, StraightEdgesAndBordersAreCrispAtAnyScale) {
    for (const float scale : {0.75f, 1.0f, 1.37f, 3.0f}) {
        list.SetState({.transform = Transform(scale, 0, {0.3f, 0.5f})});
        list.Stroke({{{1, 1}, {19.2f, 19.6f}}}, 0.6f, kWhite);
        // At scale 0.75 the left edge falls at 5.3 · 0.75 + 0.3 = 4.275, so it has to be moved to
        // a whole pixel to leave no grey.
        list.Fill({{{5.3f, 5}, {14, 11.1f}}}, kWhite);
        list.Fill({{{5, 15}, {14, 15.1f}}}, kWhite);
        const Ink ink = TakeInk();
        EXPECT_GT(ink.area, 50) << scale;
        EXPECT_EQ(ink.softPixels, 0) << scale;
    }
}

TEST_F(FlatRendererTest, ShapesAndTheirPortionsCoverWhatTheyShould) {
    using enum Portion::Sweep;
    const Rect square{{-20, -20}, {20, 20}};
    // A radius of 99 is limited to half the side, which makes a circle of radius 20. A slant of
    // 0.2 moves the top and bottom edges by 20 · 0.2 = 4 and keeps the area. A sweep of 0.875
    // leaves out a triangle of 200 at the top left, which takes nothing off the bounds.
    const struct {
        RoundedRect shape;
        Portion portion;
        float area;
        Rect bounds;
    } cases[] = {
        {{square, 99}, {}, kPi * 400, square},
        {{square, 0, 0.2f}, {}, 1600, {{-24, -20}, {24, 20}}},
        {{square}, {Rightwards, 0.25f}, 400, {{-20, -20}, {-10, 20}}},
        {{square}, {Upwards, 0.75f}, 1200, {{-20, -20}, {20, 10}}},
        {{square, 99}, {Clockwise, 0.25f}, kPi * 100, {{0, 0}, {20, 20}}},
        {{square}, {Clockwise, 0.875f}, 1400, square},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        list.SetState({.transform = Transform(1, 0, kWhole.Centre())});
        list.Fill(c.shape, kWhite, c.portion);
        const Ink ink = TakeInk();
        EXPECT_NEAR(ink.area, c.area, c.area / 100);
        EXPECT_EQ(ink.bounds, (Rect{c.bounds.min + kWhole.Centre(), c.bounds.max + kWhole.Centre()}));

        // Turning changes the bounds, so here the area alone is compared.
        list.SetState({.transform = Transform(1, 0.4f, kWhole.Centre())});
        list.Fill(c.shape, kWhite, c.portion);
        EXPECT_NEAR(TakeInk().area, c.area, c.area / 100) << "turned";
    }
}

TEST_F(FlatRendererTest, StateClipsTintsAndCulls) {
    const Rect clip{{8, 4}, {24, 14}};
    list.SetState({.tint = kWhite.WithAlpha(0.8f), .clip = clip});
    list.Fill({{{30, 0}, {60, 60}}}, kWhite);
    list.Text(LayOutText(fonts, "far", {}, {60, 20}), {0, 40}, kWhite);
    list.Fill({kWhole}, kWhite, {.amount = 0});
    // Two of the three lie outside the clip and the last has an amount of 0, so they must be
    // dropped before they add indices.
    EXPECT_TRUE(list.Indices().empty());

    list.Fill({kWhole}, kWhite);
    // A scale of 0 flattens the fill to a point. This state sets no clip, so anything drawn would
    // widen the bounds.
    list.SetState({.transform = Transform(0)});
    list.Fill({kWhole}, kWhite);
    const Ink ink = TakeInk();
    EXPECT_EQ(ink.bounds, clip);
    EXPECT_NEAR(ink.area, 0.8f * 160, 1);
}

TEST_F(FlatRendererTest, PicturesStandUprightFollowEditsAndOutliveTheContext) {
    Pixmap pixels(kSide, kSide, kBlue);
    // One red pixel in the top left corner tells an upright picture from a flipped one.
    pixels.At(0, 0) = kRed;
    const auto texture = std::make_shared<Texture>(pixels);
    list.Picture({kWhole}, texture, {{0, 0}, {1, 1}}, kWhite);
    EXPECT_EQ(screen->Show(list).pixels, pixels.pixels);

    texture->Edit({5, 1}).At(3, 5) = kRed;
    texture->Edit({9, 1}).At(4, 9) = kRed;
    EXPECT_EQ(screen->Show(list).pixels, texture->Pixels().pixels);
    // Rectangles that promise their columns, joined into one band as wide as both.
    texture->Edit({20, 3, 7, 2}).At(8, 22) = kRed;
    // The edit before promised rows 20 to 22 and columns 7 and 8, this one row 24 and column 30.
    // Joined, they span rows 20 to 24 and columns 7 to 30.
    texture->Edit({24, 1, 30, 1}).At(30, 24) = kRed;
    EXPECT_EQ(screen->Show(list).pixels, texture->Pixels().pixels);

    screen.reset();
    screen = std::make_unique<Screen>();
    EXPECT_EQ(screen->Show(list).pixels, texture->Pixels().pixels);

    texture->Edit() = Pixmap(2, 2, kRed);
    EXPECT_EQ(screen->Show(list).At(40, 40), kRed);
}

TEST_F(FlatRendererTest, CapitalsAndIconsAreCentredAndShareABatchWithShapes) {
    const std::string icon = EncodeUtf8(std::u32string{fonts.FindIcon("plus").value()});
    const std::pair<std::string, FontFace> cases[] = {{"H", FontFace::Body}, {icon, FontFace::Icons}};
    for (const auto& [text, face] : cases) {
        for (const float size : {24.0f, 60.0f}) {
            // Black on black leaves no ink, but gives the glyph a shape to share its batch with.
            list.Fill({kWhole}, kBlack);
            list.Text(LayOutText(fonts, text, {.face = face, .size = size, .align = TextAlign::Centre},
                                 kWhole.Size()),
                      {0, 0}, kWhite);
            EXPECT_EQ(list.Batches().size(), 1);
            const Ink ink = TakeInk();
            EXPECT_GT(ink.bounds.Size().y, size / 2);
            EXPECT_LE(glm::distance(ink.bounds.Centre(), kWhole.Centre()), 0.75f) << text << size;
        }
    }
}

TEST_F(FlatRendererTest, TextSurvivesAnAtlasThatOverflowsInTheSameFrame) {
    const TextLayout label = LayOutText(fonts, "Lap 2", {}, kWhole.Size());
    list.Text(label, {0, 0}, kWhite);
    const Pixmap expected = screen->Show(list);
    // Weak, so that the check at the end can tell whether anything still holds the page once the
    // list is cleared.
    const std::weak_ptr<Texture> firstPage = list.Batches().front().texture;

    // Sixteen letters at the largest size fill the atlas while the list still draws from its first
    // page.
    for (const ShapedGlyph& glyph : fonts.Face(FontFace::Display).Shape(U"ABCDGHKMNOQUVWXY", false)) {
        fonts.Atlas().Find(fonts.Face(FontFace::Display), {.id = glyph.id, .pixels = GlyphAtlas::kLargestEm});
    }
    EXPECT_EQ(screen->Show(list).pixels, expected.pixels);

    list.Clear();
    list.Text(label, {0, 0}, kWhite);
    EXPECT_EQ(screen->Show(list).pixels, expected.pixels);
    EXPECT_TRUE(firstPage.expired());
}

TEST_F(FlatRendererTest, ABrokenShaderIsReportedByName) {
    const test::TempDir folder;
    folder.Write("shaders/flat.frag", "#version 300 es\nvoid main() { nonsense; }");
    EXPECT_THAT([&] { FlatRenderer(Assets().OverlaidWith(folder.Path())); },
                testing::ThrowsMessage<std::runtime_error>(testing::ContainsRegex("flat.frag: .*nonsense")));
}

}  // namespace
}  // namespace engine
