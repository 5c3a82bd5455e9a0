/*
 * Builds a palette by picking the set's paint function once, then giving each index a fresh canvas
 * and keeping the pixmap made from it. A separate integer hash supplies the designs with
 * repeatable jitter.
 */
#include "art/brushes/brushes.h"

#include "art/brushes/brush_sets.h"

namespace art {

float Scatter(int seed, int index) {
    auto bits =
        static_cast<std::uint32_t>(seed) * 0x9E3779B9u + static_cast<std::uint32_t>(index) * 0x85EBCA6Bu;
    bits ^= bits >> 16;
    bits *= 0x7FEB352Du;
    bits ^= bits >> 15;
    bits *= 0x846CA68Bu;
    bits ^= bits >> 16;
    // Only the top 24 bits are kept, which a float holds exactly, so the result can be 0 but stays
    // below 1.
    return static_cast<float>(bits >> 8) / static_cast<float>(1 << 24);
}

int BrushCount(BrushSet set) {
    switch (set) {
        case BrushSet::Strip: return StripCount();
        case BrushSet::Tribal: return TribalCount();
        case BrushSet::Logo: return LogoCount();
    }
    return 0;
}

std::vector<engine::Pixmap> BuildBrushes(BrushSet set) {
    const auto paint = set == BrushSet::Strip    ? PaintStrip
                       : set == BrushSet::Tribal ? PaintTribal
                                                 : PaintLogo;
    std::vector<engine::Pixmap> brushes;
    for (int i = 0; i < BrushCount(set); ++i) {
        BrushCanvas canvas(kBrushSize);
        paint(i, canvas);
        brushes.push_back(canvas.ToPixmap());
    }
    return brushes;
}

}  // namespace art
