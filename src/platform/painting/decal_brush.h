#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace platform {

/// What a decal stamp puts down, and the tools that change it.
struct DecalBrush {
    void FlipHorizontal() { scale.x = -scale.x; }
    void FlipVertical() { scale.y = -scale.y; }
    void IncrementOpacity(float delta) { opacity = engine::Clamp01(opacity + delta); }
    /// Keeps the angle from -180 up to, not including, 180.
    void IncrementAngle(float degrees);
    void MultiplyScale(float multiplier) { scale *= multiplier; }
    void MultiplyScaleX(float multiplier) { scale.x *= multiplier; }
    void MultiplyScaleY(float multiplier) { scale.y *= multiplier; }
    void MultiplyHardness(float multiplier) { hardness *= multiplier; }
    void ResetBrush() {
        angle = 0;
        scale = {1, 1};
    }

    engine::Color color;         ///< Multiplies the picture's own.
    engine::TexturePtr texture;  ///< Its alpha is the shape; without one, a square.
    float opacity = 1;           ///< 0 to 1.
    float angle = 0;             ///< Degrees, anticlockwise as the player sees it.
    engine::Vec2 scale{1, 1};    ///< A negative one mirrors the picture.
    float hardness = 1;          ///< Larger is a crisper outline of the picture (of the square without one).
    float size = 0.5f;           ///< Metres across the picture at scale 1.
};

}  // namespace platform
