/*
 * Computes the icon pixel by pixel from signed distances, so its edges are smooth at any size.
 * MakeAppIcon turns each pixel's middle into a point on the tile, and ColorAt lays the letter's
 * strokes over the dark ground and rounds the tile off in alpha.
 */
#include "art/brand/app_icon.h"

#include <array>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace art {
namespace {

using engine::Color;
using engine::Vec2;

// The tile runs from -1 to 1, with y up.

struct Stroke {
    Vec2 centre;
    Vec2 halfSize;
    // Sideways shift per unit of height. The middle stroke, with slant 1.15 and half height 0.33,
    // has its top edge about 0.38 further right than its middle.
    float slant;
};

constexpr float kCornerRadius = 0.4f;
const std::array kStrokes{
    Stroke{{0.10f, 0.44f}, {0.52f, 0.13f}, 0.2f},
    Stroke{{0.00f, 0.00f}, {0.22f, 0.33f}, 1.15f},
    Stroke{{-0.10f, -0.44f}, {0.52f, 0.13f}, 0.2f},
};

constexpr Color kInk = Color::FromRgba(0x0B0D14FF);
constexpr Color kPink = Color::FromRgba(0xFF3D7FFF);
constexpr Color kOrange = Color::FromRgba(0xFF7A3DFF);

/// Negative inside.
float DistanceToBox(Vec2 point, Vec2 halfSize) {
    // Outside, the first term below is the distance and the second is zero; inside, the first is
    // zero and the second is minus the way to the nearest side.
    const Vec2 beyond = glm::abs(point) - halfSize;
    return glm::length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f);
}

Color ColorAt(Vec2 point, float pixelSize) {
    // Half on the edge itself, full from half a pixel inside, none from half a pixel outside.
    const auto coverage = [&](float distance) { return engine::Clamp01(0.5f - distance / pixelSize); };
    float letter = 0;
    for (const Stroke& stroke : kStrokes) {
        const Vec2 local = point - stroke.centre;
        letter = std::max(
            letter, coverage(DistanceToBox({local.x - local.y * stroke.slant, local.y}, stroke.halfSize)));
    }
    const Color paint = Mix(kPink, kOrange, engine::InverseLerp(-0.6f, 0.6f, point.x));
    // A box of half size 0.6 grown by 0.4 reaches the tile's edge at 1 and gets round corners.
    const float tile = coverage(DistanceToBox(point, Vec2(1 - kCornerRadius)) - kCornerRadius);
    return Mix(kInk, paint, letter).WithAlpha(tile);
}

}  // namespace

engine::Pixmap MakeAppIcon(int size) {
    const float pixelSize = 2.0f / static_cast<float>(size);
    engine::Pixmap icon(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Row 0 is the top, so y is flipped. At size 128, pixel (0, 0) has its middle at about
            // (-0.992, 0.992).
            const Vec2 point = (Vec2(x, size - 1 - y) + 0.5f) * pixelSize - 1.0f;
            icon.At(x, y) = engine::ToPixel(ColorAt(point, pixelSize));
        }
    }
    return icon;
}

}  // namespace art
