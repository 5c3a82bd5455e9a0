/*
 * Builds a 4x4 matrix whose first three columns are the rotated axes stretched by the scale and
 * whose last is the position.
 */
#pragma once

#include "engine/core/math.h"

namespace engine {

/// Scales, then rotates, then moves.
struct Transform {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};

    Mat4 Matrix() const {
        const glm::mat3 axes = glm::mat3_cast(rotation);
        return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0),
                Vec4(position, 1)};
    }
};

}  // namespace engine
