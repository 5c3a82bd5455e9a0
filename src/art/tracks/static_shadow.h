#pragma once

#include <span>
#include <vector>

#include "engine/core/mesh_data.h"
#include "engine/core/pixmap.h"

namespace art {

using engine::Vec2;
using engine::Vec3;

/// An upright column of shade, from `low` to `high` metres above the ground at `foot`.
struct ShadowCaster {
    Vec2 foot{0};
    float low = 0;
    float high = 1;
    float radius = 0.5f;
};

/// The ground's baked light, seen from above: red is the share of sunlight that reaches it, green the light
/// of lamps. `area` maps a world point's (x, z) to the picture: (x - area.x) * area.z, (z - area.y) * area.w.
struct GroundLight {
    engine::Pixmap picture;
    engine::Vec4 area{0, 0, 1, 1};
};

GroundLight BakeGroundLight(std::span<const ShadowCaster> casters, std::span<const Vec3> lamps,
                            Vec3 towardsSun, const engine::Bounds& area);

}  // namespace art
