#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/pixel_frame.h"
#include "engine/render/shape.h"

namespace engine {

/// The triangles of one rounded rectangle, whose edges fade over one pixel. Straight edges lie on pixel
/// boundaries where the frame allows it. Building another shape replaces the last and reuses its memory.
class ShapeMesh {
public:
    struct Point {
        Vec2 position;  ///< In the frame's scaled space.
        float coverage = 1;
    };

    void BuildFill(const RoundedRect& shape, const PixelFrame& frame);
    void BuildStroke(const RoundedRect& shape, const PixelFrame& frame, float width);
    void BuildGlow(const RoundedRect& shape, const PixelFrame& frame, float spread);
    /// Cuts the rest away, leaving a smooth edge.
    void Keep(const Portion& portion);

    std::span<const Point> Points() const { return points; }
    std::span<const std::uint32_t> Indices() const { return indices; }
    /// Where a point lies in the shape's rectangle, from (0, 0) to (1, 1), as if it were not slanted.
    Vec2 FractionAt(Vec2 position) const;

private:
    void Start(const RoundedRect& shape, const PixelFrame& frame);
    /// Chooses enough segments for corners of that radius, in pixels: so many for each pixel of its square
    /// root.
    void DivideCorners(float largestRadius, float perRootRadius);
    /// Adds the outline moved outwards by `offset` pixels, joined to the previous one.
    void AddRing(float offset, float coverage);
    void FillFirstRing();

    Rect rect;
    Vec2 radius{0};
    float slant = 0;
    std::vector<Vec2> arc;  ///< Directions over a quarter turn; only one for a sharp corner.
    std::vector<Point> points;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
