/*
 * Checks the pictures that BuildBrushes makes for each brush set, by measuring their pixels and
 * not by comparing them with stored images. Every test builds the set anew from its parameter,
 * then looks at colour, margin, edge softness, how well shapes survive shrinking, and whether
 * builds on several threads agree. SolidShare and MeasureEdges turn a picture into the numbers
 * that the limits are set on.
 */
#include "art/brushes/brushes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>

#include "engine/core/image_file.h"

namespace art {
namespace {

using engine::Pixmap;

// Multiplied before dividing, as these are whole numbers: a size of 256 would give 768 / 100 = 7
// pixels.
constexpr int kMargin = kBrushSize * 3 / 100;
constexpr int kIconSize = 56;

struct Edges {
    int crossings = 0;  ///< Neighbouring pixels on either side of half cover.
    int partial = 0;    ///< Pixels neither clear nor solid.
};

// Looks only left and up from each pixel, so each neighbouring pair is counted once. A row of
// alphas 0, 128, 255 has one crossing, between the first two, and one partial pixel.
Edges MeasureEdges(const Pixmap& brush) {
    Edges edges;
    for (int y = 0; y < brush.height; ++y) {
        for (int x = 0; x < brush.width; ++x) {
            const int alpha = brush.At(x, y).a;
            edges.partial += alpha > 0 && alpha < 255;
            const bool isIn = alpha >= 128;
            if (x > 0) edges.crossings += isIn != (brush.At(x - 1, y).a >= 128);
            if (y > 0) edges.crossings += isIn != (brush.At(x, y - 1).a >= 128);
        }
    }
    return edges;
}

/// The share of the square that is at least nine tenths covered.
float SolidShare(const Pixmap& picture) {
    const auto solid =
        std::ranges::count_if(picture.pixels, [](engine::Pixel pixel) { return pixel.a >= 230; });
    return static_cast<float>(solid) / static_cast<float>(picture.pixels.size());
}

class EveryBrushSet : public testing::TestWithParam<BrushSet> {};

TEST_P(EveryBrushSet, HasTheWholePaletteOfWhiteMasks) {
    const std::vector<Pixmap> brushes = BuildBrushes(GetParam());
    EXPECT_GE(BrushCount(GetParam()), 10);
    ASSERT_EQ(std::ssize(brushes), BrushCount(GetParam()));
    for (std::size_t i = 0; i < brushes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "brush " << i);
        const Pixmap& brush = brushes[i];
        ASSERT_EQ(brush.width, kBrushSize);
        ASSERT_EQ(brush.height, kBrushSize);
        // Clear pixels must be white as well, so the shape lies in the alpha alone.
        EXPECT_TRUE(
            std::ranges::all_of(brush.pixels, [](auto p) { return p.r == 255 && p.g == 255 && p.b == 255; }));
        EXPECT_GT(SolidShare(brush), 0.08f) << "hardly anything to paint with";

        int outside = 0;
        for (int y = 0; y < kBrushSize; ++y) {
            for (int x = 0; x < kBrushSize; ++x) {
                // The smallest of the distances to the four borders decides: with a margin of 7,
                // column 6 is still inside it and column 7 is not.
                const bool inMargin = std::min({x, y, kBrushSize - 1 - x, kBrushSize - 1 - y}) < kMargin;
                outside += inMargin && brush.At(x, y).a > 0;
            }
        }
        EXPECT_EQ(outside, 0) << "reaches into the margin";
    }
}

TEST_P(EveryBrushSet, EdgesAreAboutOnePixelSoft) {
    const std::vector<Pixmap> brushes = BuildBrushes(GetParam());
    for (std::size_t i = 0; i < brushes.size(); ++i) {
        const Edges edges = MeasureEdges(brushes[i]);
        // Along a straight edge a one-pixel ramp gives about one partial pixel per crossing; a hard edge
        // gives none, and a blur of n pixels about n.
        EXPECT_GT(edges.partial, edges.crossings / 2) << "brush " << i << " is jagged";
        // With 100 crossings, 51 to 149 partial pixels pass. A blank picture has neither and fails
        // the strict lower limit.
        EXPECT_LT(edges.partial, edges.crossings * 3 / 2) << "brush " << i << " is blurred";
    }
}

TEST_P(EveryBrushSet, StaysSolidAsAButtonIcon) {
    const std::vector<Pixmap> brushes = BuildBrushes(GetParam());
    for (std::size_t i = 0; i < brushes.size(); ++i) {
        // Parts thinner than an icon's pixel fade to grey when the brush is shrunk, and take the solid
        // area with them.
        const float full = SolidShare(brushes[i]);
        // A brush that is solid over 0.20 of its square must keep more than 0.11 at icon size.
        const float icon = SolidShare(engine::Resized(brushes[i], kIconSize, kIconSize));
        EXPECT_GT(icon, 0.55f * full) << "brush " << i << " has parts too thin for its icon";
    }
}

TEST_P(EveryBrushSet, IsTheSameOnEveryThread) {
    const std::vector<Pixmap> first = BuildBrushes(GetParam());
    std::vector<std::future<std::vector<Pixmap>>> others;
    // The async policy forces a thread for each build; the default one may put the work off until
    // get() and run it on this thread.
    for (int i = 0; i < 3; ++i) others.push_back(std::async(std::launch::async, BuildBrushes, GetParam()));
    for (auto& other : others) {
        const std::vector<Pixmap> again = other.get();
        ASSERT_EQ(again.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(again[i].pixels == first[i].pixels) << i;
    }
}

std::string SetName(const testing::TestParamInfo<BrushSet>& info) {
    // Indexed by the enumerator's value, so the order must follow BrushSet. A value past the end
    // makes at() throw.
    constexpr std::array<const char*, 3> kNames{"Strips", "Tribals", "Logos"};
    return kNames.at(static_cast<std::size_t>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Brushes, EveryBrushSet,
                         testing::Values(BrushSet::Strip, BrushSet::Tribal, BrushSet::Logo), SetName);

}  // namespace
}  // namespace art
