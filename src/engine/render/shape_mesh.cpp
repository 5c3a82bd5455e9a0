#include "engine/render/shape_mesh.h"

#include <array>

namespace engine {
namespace {

constexpr float kHalfPixel = 0.5f;
constexpr float kHairline = 4;                  ///< Pixels.
constexpr float kChordStray = 1.0f / 7;         ///< Pixels between a chord and its arc, at most.
constexpr float kSegmentsPerRootRadius = 1.5f;  ///< Which keeps to that.
constexpr float kMostSegments = 64;
/// The falloff is drawn in straight steps between rings, which crowd in where it bends most, near the shape;
/// so drawn, it strays from the curve by less than a fiftieth of the glow's strength.
constexpr int kGlowRings = 4;
constexpr float kGlowCrowding = 1.2f;
/// A glow's corners may stray from their arcs by this share of its spread, which changes it by a twentieth of
/// its strength at most.
constexpr float kGlowChordStray = 1.0f / 50;
constexpr float kGlowFalloff = 2.5f;

using Polygon = std::vector<ShapeMesh::Point>;

/// Square panels snap each edge, so that neighbours meet. Rounded shapes and hairlines snap their size, so
/// that circles stay round and equal lines stay equal.
Rect SnapToPixels(const Rect& rect, bool rounded, const PixelFrame& frame) {
    const Vec2 size = glm::max(glm::round(rect.Size()), 1.0f);
    const Vec2 corner = frame.Snapped(rect.Centre() - size / 2.0f);
    Rect snapped{frame.Snapped(rect.min), frame.Snapped(rect.max)};
    for (int axis = 0; axis < 2; ++axis) {
        if (!rounded && size[axis] > kHairline) continue;
        snapped.min[axis] = corner[axis];
        snapped.max[axis] = corner[axis] + size[axis];
    }
    return snapped;
}

struct HalfPlane {
    Vec2 through;
    Vec2 inwards;  ///< Of length 1.

    float Depth(Vec2 position) const { return glm::dot(position - through, inwards); }
    HalfPlane Opposite() const { return {through, -inwards}; }
    HalfPlane Grown(float margin) const { return {through - inwards * margin, inwards}; }
};

Polygon Clip(const Polygon& polygon, const HalfPlane& plane) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const auto& from = polygon[i];
        const auto& to = polygon[(i + 1) % polygon.size()];
        const float fromDepth = plane.Depth(from.position);
        const float toDepth = plane.Depth(to.position);
        if (fromDepth >= 0) kept.push_back(from);
        if ((fromDepth >= 0) == (toDepth >= 0)) continue;
        const float t = fromDepth / (fromDepth - toDepth);
        kept.push_back({glm::mix(from.position, to.position, t), std::lerp(from.coverage, to.coverage, t)});
    }
    return kept;
}

/// Collects convex polygons as triangles.
struct Pieces {
    void Add(const Polygon& polygon) {
        const auto first = static_cast<std::uint32_t>(points.size());
        points.insert(points.end(), polygon.begin(), polygon.end());
        for (std::uint32_t i = first + 2; i < points.size(); ++i)
            indices.insert(indices.end(), {first, i - 1, i});
    }

    /// Adds what lies inside `plane`, fading out across the pixel at its edge.
    void AddInside(const Polygon& polygon, const HalfPlane& plane) {
        const HalfPlane solid = plane.Grown(-kHalfPixel);
        Add(Clip(polygon, solid));
        Polygon fringe = Clip(Clip(polygon, plane.Grown(kHalfPixel)), solid.Opposite());
        for (auto& point : fringe) point.coverage *= Clamp01(plane.Depth(point.position) + kHalfPixel);
        Add(fringe);
    }

    Polygon points;
    std::vector<std::uint32_t> indices;
};

/// A chord strays from its arc as the square of its length.
float GlowSegmentsPerRootRadius(float spreadPixels) {
    const float stray = std::max(kChordStray, kGlowChordStray * spreadPixels);
    return kSegmentsPerRootRadius * std::sqrt(kChordStray / stray);
}

/// The half of a dial that follows a hand which has made `turns` clockwise from the top.
HalfPlane AfterHand(Vec2 centre, float turns) {
    return {centre, {std::cos(2 * kPi * turns), -std::sin(2 * kPi * turns)}};
}

}  // namespace

void ShapeMesh::BuildFill(const RoundedRect& shape, const PixelFrame& frame) {
    Start(shape, frame);
    DivideCorners(glm::max(radius.x, radius.y), kSegmentsPerRootRadius);
    AddRing(-kHalfPixel, 1);
    FillFirstRing();
    AddRing(kHalfPixel, 0);
}

void ShapeMesh::BuildStroke(const RoundedRect& shape, const PixelFrame& frame, float width) {
    const float pixels = std::max(std::round(width * std::min(frame.scale.x, frame.scale.y)), 1.0f);
    Start(shape, frame);
    if (2 * pixels >= std::min(rect.Size().x, rect.Size().y)) return BuildFill(shape, frame);

    DivideCorners(glm::max(radius.x, radius.y), kSegmentsPerRootRadius);
    AddRing(-pixels - kHalfPixel, 0);
    if (pixels > 1) AddRing(-pixels + kHalfPixel, 1);
    AddRing(-kHalfPixel, 1);
    AddRing(kHalfPixel, 0);
}

void ShapeMesh::BuildGlow(const RoundedRect& shape, const PixelFrame& frame, float spread) {
    const float pixels = std::max(spread * std::min(frame.scale.x, frame.scale.y), 1.0f);
    const auto reach = [](int ring) {
        return std::pow(static_cast<float>(ring) / kGlowRings, kGlowCrowding);
    };
    Start(shape, frame);
    DivideCorners(glm::max(radius.x, radius.y) + pixels * reach(1), GlowSegmentsPerRootRadius(pixels));
    AddRing(0, 1);
    FillFirstRing();
    for (int ring = 1; ring <= kGlowRings; ++ring) {
        const float t = reach(ring);
        AddRing(pixels * t, std::pow(1 - t, kGlowFalloff));
    }
}

void ShapeMesh::Keep(const Portion& portion) {
    if (portion.amount >= 1) return;

    const Vec2 centre = rect.Centre();
    const Vec2 level = rect.At(Vec2(portion.amount));
    Pieces kept;
    for (std::size_t i = 0; portion.amount > 0 && i < indices.size(); i += 3) {
        const Polygon triangle{points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]};
        switch (portion.sweep) {
            case Portion::Sweep::Rightwards:
                kept.AddInside(triangle, {{level.x, centre.y}, glm::normalize(Vec2(-1, slant))});
                break;
            case Portion::Sweep::Upwards: kept.AddInside(triangle, {level, {0, -1}}); break;
            case Portion::Sweep::Clockwise: {
                // A sector may be concave, but each half of it is convex.
                const HalfPlane secondHalf = AfterHand(centre, portion.amount / 2);
                kept.AddInside(Clip(triangle, secondHalf.Opposite()), AfterHand(centre, 0));
                kept.AddInside(Clip(triangle, secondHalf), AfterHand(centre, portion.amount).Opposite());
                break;
            }
        }
    }
    points.assign(kept.points.begin(), kept.points.end());
    indices.assign(kept.indices.begin(), kept.indices.end());
}

Vec2 ShapeMesh::FractionAt(Vec2 position) const {
    position.x -= slant * (position.y - rect.Centre().y);
    return (position - rect.min) / rect.Size();
}

void ShapeMesh::Start(const RoundedRect& shape, const PixelFrame& frame) {
    points.clear();
    indices.clear();
    rect = {frame.Scaled(shape.rect.min), frame.Scaled(shape.rect.max)};
    if (frame.IsAligned()) rect = SnapToPixels(rect, shape.radius > 0, frame);

    const Vec2 size = shape.rect.Size();
    const float limited = std::clamp(shape.radius, 0.0f, std::min(size.x, size.y) / 2);
    radius = glm::min(frame.scale * limited, rect.Size() / 2.0f);
    slant = shape.slant * frame.scale.x / frame.scale.y;
}

void ShapeMesh::DivideCorners(float largestRadius, float perRootRadius) {
    const float segments = std::min(std::ceil(perRootRadius * std::sqrt(largestRadius)), kMostSegments);
    arc.assign(1, {1, 0});
    for (int i = 1; i <= static_cast<int>(segments); ++i) {
        const float angle = kPi / 2 * static_cast<float>(i) / segments;
        arc.emplace_back(std::cos(angle), std::sin(angle));
    }
}

void ShapeMesh::AddRing(float offset, float coverage) {
    const Vec2 growth = offset * Vec2(std::hypot(1.0f, slant), 1);
    const Vec2 half = glm::max(rect.Size() / 2.0f + growth, 0.0f);
    const Vec2 corner = arc.size() == 1 ? Vec2(0) : glm::clamp(radius + growth, Vec2(0), half);
    const Vec2 centre = rect.Centre();

    static const std::array<Vec2, 4> kQuadrants{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
    const auto first = static_cast<std::uint32_t>(points.size());
    for (const Vec2& quadrant : kQuadrants) {
        for (const Vec2& step : arc) {
            const Vec2 direction = quadrant.x == quadrant.y ? step : Vec2(step.y, step.x);
            const Vec2 p = quadrant * (half - corner + corner * direction);
            points.push_back({centre + Vec2(p.x + slant * p.y, p.y), coverage});
        }
    }
    if (first == 0) return;

    const auto count = static_cast<std::uint32_t>(points.size()) - first;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t a = first + i;
        const std::uint32_t b = first + (i + 1) % count;
        indices.insert(indices.end(), {a - count, a, b, a - count, b, b - count});
    }
}

// A fan for each corner around one large quad: a single fan would cross the whole shape with slivers, which
// rasterise slowly.
void ShapeMesh::FillFirstRing() {
    const auto side = static_cast<std::uint32_t>(arc.size());
    for (std::uint32_t first = 0; first < 4 * side; first += side) {
        for (std::uint32_t i = first + 1; i < first + side; ++i) {
            indices.insert(indices.end(), {first, i, (i + 1) % (4 * side)});
        }
    }
    indices.insert(indices.end(), {0, side, 2 * side, 0, 2 * side, 3 * side});
}

}  // namespace engine
