/*
 * Measures shapes, paints strokes into the coverage mask and builds outlines. The canvas asks a
 * shape for its Bounds to limit the work, then for its Distance at the middle of blocks and
 * pixels. Bounds must therefore enclose the whole shape, and a Distance that overstates how far
 * the edge is would skip or fill blocks that the edge crosses. A stroke becomes a chain of Cones
 * that goes the same way.
 */
#include "art/brushes/brush_canvas.h"

#include <numbers>

namespace art {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Needs at least one point.
engine::Rect BoundsOf(std::span<const Vec2> points) {
    engine::Rect bounds{points.front(), points.front()};
    for (const Vec2& point : points) {
        bounds.min = glm::min(bounds.min, point);
        bounds.max = glm::max(bounds.max, point);
    }
    return bounds;
}

}  // namespace

float Box::Distance(Vec2 p) const {
    // Turning the point back by the angle and taking absolute values leaves one quarter of an
    // upright box to measure. The box is shrunk by the corner radius here and grown again by the
    // last subtraction, which rounds the corners.
    const Vec2 local = glm::abs(Rotated(p - centre, -angle)) - (halfSize - corner);
    return glm::length(glm::max(local, 0.0f)) + std::min(std::max(local.x, local.y), 0.0f) - corner;
}

engine::Rect Box::Bounds() const {
    const float c = std::abs(std::cos(angle));
    const float s = std::abs(std::sin(angle));
    // Half size (2, 1) turned by a right angle reaches (1, 2). Rounded corners are ignored, so the
    // bounds may be too large but not too small.
    const Vec2 reach{c * halfSize.x + s * halfSize.y, s * halfSize.x + c * halfSize.y};
    return {centre - reach, centre + reach};
}

float Cone::Distance(Vec2 p) const {
    const Vec2 along = b - a;
    const float length = glm::length(along);
    // One circle lies within the other, so the larger one is the whole shape. This also catches a
    // length of zero before the division below.
    if (length <= std::abs(radiusA - radiusB)) {
        return radiusA > radiusB ? glm::length(p - a) - radiusA : glm::length(p - b) - radiusB;
    }
    const Vec2 axis = along / length;
    const Vec2 offset = p - a;
    // Both sides of the axis are alike, so x is the distance from the axis and y the way along it
    // from a.
    const Vec2 local{std::abs(Cross(axis, offset)), glm::dot(offset, axis)};
    // The side lines lean by the change of radius; beyond their touching points the end circles rule.
    const float lean = (radiusA - radiusB) / length;
    // The early return keeps lean strictly between -1 and 1, so the root is above zero. Radii 3
    // and 1 at length 4 give a lean of 0.5 and an upright of about 0.87.
    const float upright = std::sqrt(1 - lean * lean);
    // The position along the side line: 0 where it touches the circle at a, upright * length where
    // it touches the one at b.
    const float onSide = glm::dot(local, Vec2(-lean, upright));
    if (onSide < 0) return glm::length(offset) - radiusA;
    if (onSide > upright * length) return glm::length(p - b) - radiusB;
    return glm::dot(local, Vec2(upright, lean)) - radiusA;
}

engine::Rect Cone::Bounds() const {
    return {glm::min(a - radiusA, b - radiusB), glm::max(a + radiusA, b + radiusB)};
}

float Polygon::Distance(Vec2 p) const {
    float nearest = std::numeric_limits<float>::max();
    bool isInside = false;
    // j trails i by one and starts at the last corner, so the closing edge is included.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vec2 edge = corners[j] - corners[i];
        const Vec2 offset = p - corners[i];
        // This is the squared length. An edge between two equal corners has 0 and is measured as a
        // point.
        const float length = glm::dot(edge, edge);
        const float along = length > 0 ? std::clamp(glm::dot(offset, edge) / length, 0.0f, 1.0f) : 0.0f;
        const Vec2 gap = offset - edge * along;
        nearest = std::min(nearest, glm::dot(gap, gap));
        // Counts the edges that a ray from p towards +x crosses. An edge includes its lower end
        // but not its upper one, so a ray through a corner does not count twice where two edges
        // meet. From the middle of a square, only the right side is crossed: one flip, inside.
        const bool above = p.y >= corners[i].y;
        const bool below = p.y < corners[j].y;
        const bool left = Cross(edge, offset) > 0;
        if ((above && below && left) || (!above && !below && !left)) isInside = !isInside;
    }
    return isInside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

engine::Rect Polygon::Bounds() const { return BoundsOf(corners); }

// With start and end at 0.1 and a belly of 0.2, the middle has a radius of 0.3. The floor at 0
// matters even for a plain pointed end, since the sine at the rounded value of pi comes out just
// below zero.
float Taper::RadiusAt(float along) const {
    return std::max(0.0f,
                    start + (end - start) * along + belly * std::sin(std::numbers::pi_v<float> * along));
}

BrushCanvas::BrushCanvas(int size)
    : size(size), half(0.5f * static_cast<float>(size)), coverage(static_cast<std::size_t>(size) * size) {}

void BrushCanvas::PaintStroke(const Stroke& stroke, bool isDrawn) {
    // One running length for each point of the path. Points at lengths 0, 1 and 4 take their radii
    // at 0, 0.25 and 1 of the way.
    std::vector<float> lengths{0};
    for (std::size_t i = 1; i < stroke.path.size(); ++i)
        lengths.push_back(lengths.back() + glm::distance(stroke.path[i - 1], stroke.path[i]));
    // Keeps the division below valid when all points coincide.
    const float total = std::max(lengths.back(), 1e-6f);
    for (std::size_t i = 1; i < stroke.path.size(); ++i) {
        // Neighbouring pieces have the same circle at their joint, so the stroke has no gaps at
        // bends.
        const Cone piece{stroke.path[i - 1], stroke.path[i], stroke.taper.RadiusAt(lengths[i - 1] / total),
                         stroke.taper.RadiusAt(lengths[i] / total)};
        Paint(piece, isDrawn);
    }
}

// Right and bottom are exclusive. The caller has already clipped the block to the canvas.
void BrushCanvas::Fill(bool isDrawn, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y) {
        float* row = &coverage[static_cast<std::size_t>(y) * size];
        std::fill(row + left, row + right, isDrawn ? 1.0f : 0.0f);
    }
}

engine::Pixmap BrushCanvas::ToPixmap() const {
    engine::Pixmap picture(size, size, {255, 255, 255, 0});
    // Coverage stays within 0 to 1, so adding 0.5 rounds without overflow: 0.5 becomes 128 and 1
    // becomes 255.
    for (std::size_t i = 0; i < coverage.size(); ++i)
        picture.pixels[i].a = static_cast<std::uint8_t>(coverage[i] * 255 + 0.5f);
    return picture;
}

Vec2 Rotated(Vec2 p, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

std::vector<Vec2> Bezier(Vec2 a, Vec2 b, Vec2 c, Vec2 d, int steps) {
    std::vector<Vec2> points;
    // Running up to and including steps puts both a and d among the points. Needs at least one
    // step, or t would be 0 / 0.
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float u = 1 - t;
        points.push_back(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d);
    }
    return points;
}

std::vector<Vec2> Arc(Vec2 centre, float radius, float from, float to, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        // When from is greater than to, the points run clockwise. A full turn repeats its first
        // point at the end.
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

Polygon Star(Vec2 centre, float outer, float inner, int points, float turn) {
    Polygon star;
    for (int i = 0; i < 2 * points; ++i) {
        // Half of pi is straight up, and corners follow every pi / points: 36 degrees for a star
        // of five, which has ten corners.
        const float angle = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / points) + turn;
        star.corners.push_back(centre +
                               (i % 2 == 0 ? outer : inner) * Vec2(std::cos(angle), std::sin(angle)));
    }
    return star;
}

std::vector<Vec2> MirroredX(std::span<const Vec2> points) {
    std::vector<Vec2> mirrored;
    // The order of the points is kept, so an outline's direction of turning is reversed.
    for (const Vec2& point : points) mirrored.push_back({-point.x, point.y});
    return mirrored;
}

Polygon SymmetricPolygon(std::span<const Vec2> half) {
    Polygon shape{{half.begin(), half.end()}};
    // Going back up the mirrored side closes the outline. Points on the axis are their own mirror
    // image and would be doubled, so they are skipped at the bottom and taken off at the top: (0,
    // 1), (1, 0), (0, -1) becomes four corners, with (-1, 0) added. Needs at least one point.
    for (auto point = half.rbegin(); point != half.rend(); ++point) {
        const Vec2 mirrored{-point->x, point->y};
        if (glm::distance(mirrored, shape.corners.back()) > 1e-6f) shape.corners.push_back(mirrored);
    }
    if (glm::distance(shape.corners.back(), shape.corners.front()) <= 1e-6f) shape.corners.pop_back();
    return shape;
}

Polygon Ribbon(std::span<const Vec2> path, float offset, float halfWidth) {
    std::vector<Vec2> left;
    std::vector<Vec2> right;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The direction at a point comes from its neighbours on both sides, or from the one there
        // is at an end. Those two points must differ, since a zero vector has no direction to
        // normalize.
        const Vec2 before = path[i == 0 ? 0 : i - 1];
        const Vec2 after = path[std::min(i + 1, path.size() - 1)];
        const Vec2 direction = glm::normalize(after - before);
        const Vec2 side{-direction.y, direction.x};
        left.push_back(path[i] + side * (offset + halfWidth));
        right.push_back(path[i] + side * (offset - halfWidth));
    }
    Polygon ribbon{std::move(left)};
    // The right side is added backwards, so the outline goes out along the left and returns along
    // the right. A path from (0, 0) to (1, 0) with half width 0.1 gives (0, 0.1), (1, 0.1), (1,
    // -0.1), (0, -0.1).
    ribbon.corners.insert(ribbon.corners.end(), right.rbegin(), right.rend());
    return ribbon;
}

}  // namespace art
