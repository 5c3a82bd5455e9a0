/*
 * Paints four trees into one strip, one cell after another, out of small dots that overwrite what
 * lies below them. Paint picks a drawing routine and its proportions for a kind; the routine
 * places dots through a Canvas and colours its foliage through Leaves. Trunks go first so that the
 * foliage covers them. One random generator runs through all the cells, so a change to how many
 * numbers one tree draws also changes the trees after it.
 */
#include "art/tracks/tree_atlas.h"

#include <vector>

#include "art/tracks/track_kit.h"
#include "engine/core/random.h"

namespace art {
namespace {

constexpr int kCell = 256;
constexpr int kHeight = 512;
constexpr int kCells = 4;

// A window on one cell, with coordinates that start at the cell's own left edge. It keeps a
// reference, so the picture must outlive it.
class Canvas {
public:
    explicit Canvas(engine::Pixmap& picture, int cell) : picture(picture), left(cell * kCell) {}

    /// A round dot; y counts up from the foot.
    void Dot(float x, float y, float radius, Vec3 color) const {
        const engine::Pixel pixel = engine::ToPixel(FromRgb(color));
        for (int j = static_cast<int>(y - radius); j <= static_cast<int>(y + radius); ++j) {
            for (int i = static_cast<int>(x - radius); i <= static_cast<int>(x + radius); ++i) {
                // Two empty columns at either side keep neighbouring trees at least four pixels
                // apart, and two rows stay clear at the top. The bottom row is allowed, so that
                // the trunk reaches the ground.
                if (i < 2 || i >= kCell - 2 || j < 0 || j >= kHeight - 2) continue;
                if ((static_cast<float>(i) - x) * (static_cast<float>(i) - x) +
                        (static_cast<float>(j) - y) * (static_cast<float>(j) - y) >
                    radius * radius)
                    continue;
                // Turns y over: the foot at y = 0 lands in row 511.
                picture.At(left + i, kHeight - 1 - j) = pixel;
            }
        }
    }

private:
    engine::Pixmap& picture;
    int left;
};

// Foliage colour: the shade runs from 15 % to full with `shadow`, and sunlight is added on top.
struct Leaves {
    Vec3 shade;
    Vec3 lit;
    /// `shadow` from 0 (deep inside) to 1 (outside); `rim` towards the sun.
    Vec3 operator()(float shadow, float rim) const {
        // Clamped before it is squared, or a negative rim, on the side away from the sun, would
        // turn positive and light up. A rim of 0.5 adds a quarter of `lit`.
        const float r = std::clamp(rim, 0.0f, 1.0f);
        return glm::mix(shade * 0.15f, shade, std::clamp(shadow, 0.0f, 1.0f)) + lit * (r * r);
    }
};

void Trunk(const Canvas& canvas, float height, float width, float bend) {
    for (int y = 0; y < static_cast<int>(height); ++y) {
        // The taper is measured over the whole cell, not over this trunk, so a short trunk ends
        // thick: with a width of 8 and a height of 253 the last dots have a radius of about 4.5.
        const float t = static_cast<float>(y) / kHeight;
        canvas.Dot(kCell / 2.0f + bend * std::sin(static_cast<float>(y) * 0.02f), static_cast<float>(y),
                   std::lerp(width, 1.0f, t), {0.05f, 0.035f, 0.03f});
    }
}

void Conifer(const Canvas& canvas, engine::Random& random, const Leaves& leaves, float slender) {
    Trunk(canvas, 490, 5, 0);
    for (int branch = 0; branch < 260; ++branch) {
        // 0 at the tip and 1 at the lowest branches, y = 505 down to 75. The power below 1 pushes
        // branches towards the wide lower part.
        const float t = std::pow(random.Unit(), 0.8f);
        const float y = 505 - t * 430;
        const float angle = random.Between(0, 2 * engine::kPi);
        // At most 117 pixels; with the jitter and the dot's radius that still fits the 126 usable
        // on either side of the middle.
        const float reach = (5 + t * 112 * slender) * random.Between(0.65f, 1);
        // Long branches get more dots, 8 at the tip and up to 118 at the bottom, so that they
        // don't look thinner.
        const int dots = 8 + static_cast<int>(t * 110);
        for (int k = 0; k < dots; ++k) {
            const float f = random.Unit();
            // The branch seen from the side: one that points at the viewer has a cosine near 0 and
            // stays close to the trunk. The sign of x later decides whether it catches the light
            // from the right.
            const float x = std::cos(angle) * reach * f;
            const float droop = random.Unit();
            canvas.Dot(kCell / 2.0f + x + random.Between(-3, 3),
                       y - reach * (0.6f * f - 0.3f * f * f) - droop * 16 * t * (1.1f - f),
                       random.Between(1, 2.2f),
                       leaves(f * (1 - droop * 0.7f) * random.Between(0.5f, 1.2f),
                              x / (reach + 8) * (1 - droop) * random.Between(0.3f, 0.9f)));
        }
    }
}

void Broadleaf(const Canvas& canvas, engine::Random& random, const Leaves& leaves, float width, float top) {
    // Ends at 0.55 of `top`, just below the crown's middle at 0.6, so its blunt end is hidden
    // among the leaves.
    Trunk(canvas, top * 0.55f, 8, 4);
    for (int clump = 0; clump < 75; ++clump) {
        Vec3 o;
        // Throws away points outside the unit ball, which spreads clumps evenly through it. z is
        // not used for placing, but it makes the crown denser towards the middle, as a ball looks
        // from one side.
        do o = Vec3(random.Between(-1, 1), random.Between(-1, 1), random.Between(-1, 1));
        while (glm::length(o) > 1);
        const float size = random.Between(0.7f, 1.1f);
        for (int k = 0; k < 330; ++k) {
            const Vec3 e =
                engine::Direction(Vec3(random.Between(-1, 1), random.Between(-1, 1), random.Between(-1, 1))) *
                random.Between(0.6f, 1);
            // The factor with o.y makes the crown narrower at the top (0.8) than at the bottom
            // (1.2).
            canvas.Dot(kCell / 2.0f + o.x * 98 * width * (1 - 0.2f * o.y) + e.x * 27 * size,
                       top * 0.6f + o.y * top * 0.35f + e.y * 36 * size, random.Between(1.2f, 2.6f),
                       leaves(0.4f + 0.35f * e.y + 0.3f * o.y + random.Between(-0.15f, 0.15f),
                              0.42f * (e.x * 0.7f + e.y * 0.6f) + 0.35f * o.x + 0.15f * o.y +
                                  random.Between(-0.1f, 0.1f)));
        }
    }
}

void Palm(const Canvas& canvas, engine::Random& random, const Leaves& leaves) {
    for (int y = 0; y < 420; ++y)
        canvas.Dot(kCell / 2.0f + 18 * std::sin(static_cast<float>(y) * 0.006f), static_cast<float>(y), 5,
                   {0.16f, 0.11f, 0.07f});
    // Must match the end of the trunk above: 420 * 0.006 is 2.52, so 2.5 puts the fronds on its
    // last dots. Change the height or the bend in both places.
    const Vec2 crown(kCell / 2.0f + 18 * std::sin(2.5f), 420);
    for (int frond = 0; frond < 14; ++frond) {
        const float angle = random.Between(-0.3f, engine::kPi + 0.3f);
        const float reach = random.Between(80, 115);
        for (int k = 0; k < 140; ++k) {
            const float f = static_cast<float>(k) / 140;
            const float x = std::cos(angle) * reach * f;
            // The squared term bends the frond down towards its tip: a level one has sunk 10
            // pixels halfway along and 40 at the end.
            const float y = std::sin(angle) * reach * f * 0.6f - 40 * f * f;
            canvas.Dot(crown.x + x + random.Between(-4, 4) * f, crown.y + y + random.Between(-4, 4) * f,
                       random.Between(1.5f, 3),
                       leaves(0.5f + 0.5f * (1 - f) + random.Between(-0.2f, 0.2f),
                              x / 110 + random.Between(-0.1f, 0.1f)));
        }
    }
}

void Paint(const Canvas& canvas, engine::Random& random, const Leaves& leaves, TreeKind kind) {
    switch (kind) {
        case TreeKind::Pine: Conifer(canvas, random, leaves, 1); break;
        case TreeKind::TallPine: Conifer(canvas, random, leaves, 0.7f); break;
        case TreeKind::Broadleaf: Broadleaf(canvas, random, leaves, 1, 460); break;
        case TreeKind::Round: Broadleaf(canvas, random, leaves, 0.8f, 380); break;
        case TreeKind::Palm: Palm(canvas, random, leaves); break;
        // Kinds that share Broadleaf differ in width and top. At a top of 250 the crown fills
        // little more than the lower half of the cell.
        case TreeKind::Bush: Broadleaf(canvas, random, leaves, 1.1f, 250); break;
    }
}

}  // namespace

// A cell is 256 by 512, so 0.5 shows it undistorted, while 0.4 squeezes the tall pine narrower
// still.
TreeShape ShapeOf(TreeKind kind) {
    switch (kind) {
        case TreeKind::Pine: return {0.5f};
        case TreeKind::TallPine: return {0.4f};
        case TreeKind::Broadleaf: return {0.5f};
        case TreeKind::Round: return {0.5f};
        case TreeKind::Palm: return {0.5f};
        case TreeKind::Bush: return {0.5f};
    }
    return {};
}

engine::Pixmap PaintTreeAtlas(const TreeDesign& trees, std::uint32_t seed) {
    // Empty pixels have no cover but still carry a dark leaf colour, so filtering at a tree's edge
    // blends towards that and leaves no foreign fringe.
    const Vec3 ground = Rgb(trees.leaf) * 0.5f;
    engine::Pixmap picture(kCells * kCell, kHeight, engine::ToPixel(FromRgb(ground).WithAlpha(0)));
    engine::Random random(seed);
    const Leaves leaves{Rgb(trees.leaf), Rgb(trees.leafLit)};
    // Two kinds fill the cells as 0, 1, 0, 1, and the repeats differ because the random numbers
    // run on. Kinds past the fourth are not painted; with none the picture stays transparent.
    for (int cell = 0; cell < kCells && !trees.kinds.empty(); ++cell)
        Paint(Canvas(picture, cell), random, leaves,
              trees.kinds[static_cast<std::size_t>(cell) % trees.kinds.size()]);
    return picture;
}

}  // namespace art
