#pragma once

#include <vector>

#include "art/cars/body/skin.h"

namespace art {

/// Lays the painted surfaces out flat, side by side and all at one scale. The right half of the car takes the
/// top half of the picture; the left half is its reflection below.
class PaintAtlas {
public:
    /// Unrolls the grid as a new chart, and returns its painted faces.
    Skin Unroll(SkinGrid grid);
    /// Places the charts. Call it after the last `Unroll` and before `UvOf`.
    void Pack();
    Vec2 UvOf(const SkinFace& face, const SkinPoint& point) const;

    /// Every face that was unrolled, uncut.
    const Skin& Faces() const { return faces; }

private:
    bool TryToPack();

    Skin faces;
    std::vector<engine::Rect> charts;  ///< Metres.
    float metresAcross = 0;
};

}  // namespace art
