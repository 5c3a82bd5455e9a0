/*
 * Paints a contact sheet of the decal brushes by blending each brush's alpha over flat squares of
 * colour. `BrushSheet` sizes the sheet from the largest set, then walks the sets from top to
 * bottom and stamps each brush once large and three times as an icon, all in one column.
 */
#include "sheets/brush_sheet.h"

#include <array>

#include "art/brushes/brushes.h"
#include "engine/core/image_file.h"

namespace sheets {
namespace {

using engine::Pixel;
using engine::Pixmap;

constexpr int kIconSize = 56;
constexpr int kGap = 8;
constexpr Pixel kInk{11, 13, 20, 255};
constexpr Pixel kRedCar{186, 22, 38, 255};
constexpr Pixel kYellowCar{242, 190, 24, 255};
constexpr Pixel kBlack{16, 16, 16, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

// Blends one channel, with 127 added so that the division rounds to the nearest. For 255 over 11
// at alpha 128 that is (32640 + 1397 + 127) / 255 = 133.
std::uint8_t Over(std::uint8_t top, std::uint8_t under, int alpha) {
    return static_cast<std::uint8_t>((top * alpha + under * (255 - alpha) + 127) / 255);
}

/// The brush's mask in `paint` over a square of `ground` at (left, top).
void Stamp(Pixmap& sheet, const Pixmap& brush, int left, int top, Pixel ground, Pixel paint) {
    for (int y = 0; y < brush.height; ++y) {
        for (int x = 0; x < brush.width; ++x) {
            const int alpha = brush.At(x, y).a;
            sheet.At(left + x, top + y) = {Over(paint.r, ground.r, alpha), Over(paint.g, ground.g, alpha),
                                           Over(paint.b, ground.b, alpha), 255};
        }
    }
}

}  // namespace

// Columns are `width + kGap` apart, so neighbouring icons stay clear of each other only while
// `width` is at least 48. A set with fewer brushes leaves background at its right.
Pixmap BrushSheet(int width) {
    constexpr std::array kSets{art::BrushSet::Strip, art::BrushSet::Tribal, art::BrushSet::Logo};
    int columns = 0;
    for (const art::BrushSet set : kSets) columns = std::max(columns, art::BrushCount(set));
    // The three single gaps lie above the large picture, below it and under the last icon. At a
    // width of 480 a set takes 480 + 192 + 24 = 696 pixels.
    const int setHeight = width + 3 * (kIconSize + kGap) + 3 * kGap;
    Pixmap sheet(columns * (width + kGap) + kGap, static_cast<int>(kSets.size()) * setHeight,
                 {40, 44, 56, 255});
    for (std::size_t row = 0; row < kSets.size(); ++row) {
        const std::vector<Pixmap> brushes = art::BuildBrushes(kSets[row]);
        const int top = static_cast<int>(row) * setHeight + kGap;
        for (std::size_t i = 0; i < brushes.size(); ++i) {
            const int left = kGap + static_cast<int>(i) * (width + kGap);
            Stamp(sheet, engine::Resized(brushes[i], width, width), left, top, kInk, kWhite);
            const Pixmap icon = engine::Resized(brushes[i], kIconSize, kIconSize);
            const int iconTop = top + width + kGap;
            Stamp(sheet, icon, left, iconTop, kInk, kWhite);
            Stamp(sheet, icon, left, iconTop + kIconSize + kGap, kRedCar, kWhite);
            Stamp(sheet, icon, left, iconTop + 2 * (kIconSize + kGap), kYellowCar, kBlack);
        }
    }
    return sheet;
}

}  // namespace sheets
