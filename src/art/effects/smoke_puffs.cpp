/*
 * Paints a square sheet of grey smoke puffs, one to a tile, with their density in the alpha
 * channel. Each puff is a dome roughened by noise, and the resulting thickness yields both its
 * density and its shading.
 */
#include "art/effects/smoke_puffs.h"

#include <stb_perlin.h>

#include "engine/core/math.h"

namespace art {
namespace {

using engine::Vec2;

constexpr int kTileSize = 128;
constexpr int kOctaves = 4;
constexpr float kLargestBillows = 1.25f;  ///< Cycles of noise from the middle to the edge.
constexpr int kShadowReach = 5;           ///< Pixels above a point at which a billow shades it.

/// Round lumps with creases between them, at about 0 on average.
float Billows(Vec2 at, float seed) {
    return stb_perlin_turbulence_noise3(at.x * kLargestBillows + 7.3f, at.y * kLargestBillows + 3.7f, seed,
                                        2.1f, 0.5f, kOctaves) -
           0.4f;
}

void PaintPuff(engine::Pixmap& sheet, int left, int top, float seed) {
    std::vector<float> thickness(std::size_t{kTileSize} * kTileSize);
    // Rows must go from the top down, because the shading reads a thickness computed five rows
    // earlier. The first rows use row 0 instead, which row 0 itself has just written.
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            const Vec2 at = (Vec2(x, y) + 0.5f) * (2.0f / kTileSize) - 1.0f;
            const float dome = 1 - glm::dot(at, at);
            const float here = thickness[y * kTileSize + x] = dome + 0.95f * Billows(at, seed);
            const float above = thickness[std::max(y - kShadowReach, 0) * kTileSize + x];

            // The dome is 0 at the tile's inscribed circle and negative beyond, so the corners are
            // fully transparent and neighbours do not bleed together.
            const float density = glm::smoothstep(0.1f, 1.15f, here) * glm::smoothstep(0.0f, 0.35f, dome);
            // Brighter where the smoke is thicker than just above, as if lit from the top.
            const float light = 0.55f + 1.1f * (here - above) + 0.3f * (here - dome);
            sheet.At(left + x, top + y) = engine::ToPixel({light, light, light, density});
        }
    }
}

}  // namespace

engine::Pixmap PaintSmokePuffs(int tiles) {
    engine::Pixmap sheet(tiles * kTileSize, tiles * kTileSize);
    for (int tile = 0; tile < tiles * tiles; ++tile) {
        // In a sheet of 4 by 4, tile 5 starts at (128, 128). The seed picks a different slice of
        // the noise for each tile, and the same one on every run.
        PaintPuff(sheet, tile % tiles * kTileSize, tile / tiles * kTileSize,
                  0.37f + 5.21f * static_cast<float>(tile));
    }
    return sheet;
}

}  // namespace art
