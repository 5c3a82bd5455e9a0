#pragma once

#include "engine/core/math.h"

namespace engine {

/// A transform to pixels, split in two: `Scaled` makes one unit one pixel long, and `ToScreen` only turns and
/// moves. In between, edges are axis-aligned and fringes and borders can be measured in pixels.
struct PixelFrame {
    PixelFrame() = default;
    explicit PixelFrame(const glm::mat3& transform)
        : scale(glm::length(Vec2(transform[0])), glm::length(Vec2(transform[1]))),
          axes(Vec2(transform[0]) / scale.x, Vec2(transform[1]) / scale.y),
          origin(transform[2]) {}

    Vec2 Scaled(Vec2 point) const { return point * scale; }
    Vec2 ToScreen(Vec2 scaled) const { return origin + axes * scaled; }

    /// Nothing can be seen through a frame that is flattened or is not made of numbers.
    bool IsCollapsed() const { return !(scale.x > 1e-6f && scale.y > 1e-6f); }
    /// Whether the axes lie along the rows and columns of pixels, mirrored or not.
    bool IsAligned() const { return std::abs(axes[0].y) + std::abs(axes[1].x) < 1e-5f; }
    /// The nearest corner of a pixel. Only for an aligned frame.
    Vec2 Snapped(Vec2 scaled) const { return axes * (glm::floor(ToScreen(scaled) + 0.5f) - origin); }

    Vec2 scale{1};
    glm::mat2 axes{1};
    Vec2 origin{0};
};

}  // namespace engine
