#pragma once

#include <numbers>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/pixmap.h"

// Shapes with exact signed distances (negative inside, in brush units), drawn into a coverage mask.
namespace art {

using engine::Vec2;

struct Disc {
    Vec2 centre{0};
    float radius = 0;

    float Distance(Vec2 p) const { return glm::length(p - centre) - radius; }
    engine::Rect Bounds() const { return {centre - radius, centre + radius}; }
};

/// A circle's line, `halfWidth` to each side of `radius`.
struct Ring {
    Vec2 centre{0};
    float radius = 0;
    float halfWidth = 0;

    float Distance(Vec2 p) const { return std::abs(glm::length(p - centre) - radius) - halfWidth; }
    engine::Rect Bounds() const { return {centre - (radius + halfWidth), centre + (radius + halfWidth)}; }
};

/// A rectangle turned by `angle` (radians, anticlockwise) with rounded corners of radius `corner`.
struct Box {
    Vec2 centre{0};
    Vec2 halfSize{0};
    float angle = 0;
    float corner = 0;

    float Distance(Vec2 p) const;
    engine::Rect Bounds() const;
};

/// Two circles and the lines that touch both: a segment of a stroke whose width changes along it.
struct Cone {
    Vec2 a{0};
    Vec2 b{0};
    float radiusA = 0;
    float radiusB = 0;

    float Distance(Vec2 p) const;
    engine::Rect Bounds() const;
};

/// Any closed outline; the inside is where a ray crosses it an odd number of times. Costs a step per
/// corner and pixel near its edge, so curves want tens of corners, not thousands.
struct Polygon {
    std::vector<Vec2> corners;

    float Distance(Vec2 p) const;
    engine::Rect Bounds() const;
};

/// Any of the shapes above, grown by `by` on every side (shrunk when negative).
template <class Shape>
struct Grown {
    Shape shape;
    float by = 0;

    float Distance(Vec2 p) const { return shape.Distance(p) - by; }
    engine::Rect Bounds() const {
        const engine::Rect inner = shape.Bounds();
        return {inner.min - std::max(by, 0.0f), inner.max + std::max(by, 0.0f)};
    }
};

/// A band `halfWidth` to each side of the shape's edge moved in by `inset`.
template <class Shape>
struct Outline {
    Shape shape;
    float inset = 0;
    float halfWidth = 0;

    float Distance(Vec2 p) const { return std::abs(shape.Distance(p) + inset) - halfWidth; }
    engine::Rect Bounds() const {
        const engine::Rect inner = shape.Bounds();
        const float reach = std::max(halfWidth - inset, 0.0f);
        return {inner.min - reach, inner.max + reach};
    }
};

/// How wide a stroke is along its length: `start` and `end` radii, and `belly` added at the middle.
struct Taper {
    float start = 0;
    float end = 0;
    float belly = 0;

    float RadiusAt(float along) const;
};

/// A line through `path` whose radius follows `taper` by length; ends at radius 0 are sharp points.
struct Stroke {
    std::vector<Vec2> path;
    Taper taper;
};

/// A coverage mask over the square -1..1 (y up) that shapes are drawn into and cut out of, in order.
class BrushCanvas {
public:
    explicit BrushCanvas(int size);

    template <class Shape>
    void Draw(const Shape& shape) {
        Paint(shape, true);
    }
    template <class Shape>
    void Cut(const Shape& shape) {
        Paint(shape, false);
    }
    void Draw(const Stroke& stroke) { PaintStroke(stroke, true); }
    void Cut(const Stroke& stroke) { PaintStroke(stroke, false); }

    /// White everywhere, the coverage in alpha.
    engine::Pixmap ToPixmap() const;

private:
    static constexpr int kBlock = 64;  ///< Pixels a side of the coarsest test.
    static constexpr int kTile = 4;    ///< Blocks this small are measured pixel by pixel.

    void PaintStroke(const Stroke& stroke, bool isDrawn);

    /// Blocks that lie wholly inside or outside the shape, by the distance at their middle, are filled or
    /// skipped without measuring each pixel; the rest are split in four, down to single pixels along the
    /// edge.
    template <class Shape>
    void Paint(const Shape& shape, bool isDrawn) {
        const engine::Rect bounds = shape.Bounds();
        const int left = std::max(0, static_cast<int>(std::floor((bounds.min.x + 1) * half)) - 1);
        const int right = std::min(size, static_cast<int>(std::ceil((bounds.max.x + 1) * half)) + 1);
        const int top = std::max(0, static_cast<int>(std::floor((1 - bounds.max.y) * half)) - 1);
        const int bottom = std::min(size, static_cast<int>(std::ceil((1 - bounds.min.y) * half)) + 1);
        for (int y = top; y < bottom; y += kBlock) {
            for (int x = left; x < right; x += kBlock)
                PaintBlock(shape, isDrawn, x, y, std::min(x + kBlock, right), std::min(y + kBlock, bottom));
        }
    }

    template <class Shape>
    void PaintBlock(const Shape& shape, bool isDrawn, int left, int top, int right, int bottom) {
        const int width = right - left;
        const int height = bottom - top;
        if (width <= 0 || height <= 0) return;
        if (width > kTile || height > kTile) {
            const float reach = 0.5f * std::sqrt(static_cast<float>(width * width + height * height)) + 0.5f;
            const float middle = shape.Distance(ToUnits(0.5f * (left + right), 0.5f * (top + bottom))) * half;
            if (middle >= reach) return;
            if (middle > -reach) {
                const int midX = left + width / 2;
                const int midY = top + height / 2;
                PaintBlock(shape, isDrawn, left, top, midX, midY);
                PaintBlock(shape, isDrawn, midX, top, right, midY);
                PaintBlock(shape, isDrawn, left, midY, midX, bottom);
                PaintBlock(shape, isDrawn, midX, midY, right, bottom);
                return;
            }
            Fill(isDrawn, left, top, right, bottom);
            return;
        }
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                float& mask = coverage[static_cast<std::size_t>(y) * size + x];
                // Strokes lay many pieces over one another; a settled pixel needs no measuring.
                if (mask == (isDrawn ? 1.0f : 0.0f)) continue;
                const float here = Coverage(shape.Distance(ToUnits(x + 0.5f, y + 0.5f)) * half);
                mask = isDrawn ? std::max(mask, here) : std::min(mask, 1 - here);
            }
        }
    }

    void Fill(bool isDrawn, int left, int top, int right, int bottom);

    /// A one-pixel ramp centred on the edge, as a box filter gives a straight edge.
    static float Coverage(float pixelsOutside) { return std::clamp(0.5f - pixelsOutside, 0.0f, 1.0f); }
    Vec2 ToUnits(float x, float y) const { return {x / half - 1, 1 - y / half}; }

    int size;
    float half;  ///< Pixels per unit.
    std::vector<float> coverage;
};

// Building blocks for outlines.

Vec2 Rotated(Vec2 p, float radians);
/// `steps` + 1 points along the cubic curve from `a` to `d`.
std::vector<Vec2> Bezier(Vec2 a, Vec2 b, Vec2 c, Vec2 d, int steps = 24);
/// `steps` + 1 points on a circle from angle `from` to `to` (radians, anticlockwise from +x).
std::vector<Vec2> Arc(Vec2 centre, float radius, float from, float to, int steps = 32);
/// Alternating outer and inner corners, the first point straight up when `turn` is 0.
Polygon Star(Vec2 centre, float outer, float inner, int points, float turn = 0);
/// The outline mirrored across the vertical axis.
std::vector<Vec2> MirroredX(std::span<const Vec2> points);
/// The shape of the points and their mirror image, as one outline: `half` runs from the top of the axis
/// down the right side.
Polygon SymmetricPolygon(std::span<const Vec2> half);
/// An outline `halfWidth` to each side of `path` shifted sideways by `offset` (to its left); the ends are
/// cut square. The path's bends must be wider than the offset plus the half width.
Polygon Ribbon(std::span<const Vec2> path, float offset, float halfWidth);

}  // namespace art
