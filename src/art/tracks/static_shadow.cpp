/*
 * Bakes shadows and lamp light over a rectangle of ground into one square picture. Each caster
 * becomes a capsule on the ground, drawn into a shade buffer that is then blurred, while lamps go
 * as round pools into a separate glow buffer that stays unblurred. Both buffers share one
 * row-by-row layout, so a single index joins them into the red and green of the result.
 */
#include "art/tracks/static_shadow.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr int kSize = 1024;
constexpr float kLongestShadow = 45;  ///< Metres; a low sun's would otherwise cross the world.
constexpr float kShade = 0.84f;       ///< How much sunlight a shadow takes away at its darkest.
constexpr float kLampReach = 13;
constexpr float kLampStrength = 1;

// The floor under the squared length lets a and b coincide, as they do for lamps: t is then 0 and
// the result is the distance to a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

// Weights 1-2-1 along x, then along y. Each pass reads the copy, since writing in place would feed
// blurred neighbours into later sums.
void Blur(std::vector<float>& values) {
    std::vector<float> was = values;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                float sum = 0;
                for (int k = -1; k <= 1; ++k) {
                    const int i = pass == 0 ? std::clamp(x + k, 0, kSize - 1) : x;
                    const int j = pass == 1 ? std::clamp(y + k, 0, kSize - 1) : y;
                    sum += was[static_cast<std::size_t>(j * kSize + i)] * (k == 0 ? 2.0f : 1.0f);
                }
                values[static_cast<std::size_t>(y * kSize + x)] = sum / 4;
            }
        }
        was = values;
    }
}

}  // namespace

GroundLight BakeGroundLight(std::span<const ShadowCaster> casters, std::span<const Vec3> lamps,
                            Vec3 towardsSun, const engine::Bounds& area) {
    const Vec2 low(area.min.x, area.min.z);
    const Vec2 size(std::max(1.0f, area.max.x - area.min.x), std::max(1.0f, area.max.z - area.min.z));
    const Vec2 scale = Vec2(kSize) / size;
    // Where a point one metre up throws its shadow, from its foot.
    const float rise = std::max(towardsSun.y, 0.05f);
    // The floor on the sun's height keeps this finite at the horizon. Towards a sun at (0.6, 0.8,
    // 0) it is (-0.75, 0), so a top 4 m up lands 3 m away.
    const Vec2 throwPerMetre = -Vec2(towardsSun.x, towardsSun.z) / rise;

    std::vector<float> shade(static_cast<std::size_t>(kSize * kSize), 0);
    const auto brush = [&](Vec2 a, Vec2 b, float radius, float strength, std::vector<float>& into, bool add) {
        const Vec2 from = (glm::min(a, b) - radius - low) * scale;
        const Vec2 to = (glm::max(a, b) + radius - low) * scale;
        for (int y = std::max(0, static_cast<int>(from.y)); y <= std::min(kSize - 1, static_cast<int>(to.y));
             ++y) {
            for (int x = std::max(0, static_cast<int>(from.x));
                 x <= std::min(kSize - 1, static_cast<int>(to.x)); ++x) {
                const Vec2 world = low + (Vec2(x, y) + 0.5f) / scale;
                const float d = SegmentDistance(world, a, b) / radius;
                if (d >= 1) continue;
                float& value = into[static_cast<std::size_t>(y * kSize + x)];
                const float amount = strength * (add ? (1 - d * d) * (1 - d * d) : 1.0f);
                // Overlapping shadows keep the darkest value instead of darkening twice, whereas
                // lamps sum. Halfway to its reach a lamp gives 0.75 squared, about 0.56.
                value = add ? value + amount : std::max(value, amount);
            }
        }
    };
    for (const ShadowCaster& caster : casters) {
        Vec2 near = throwPerMetre * caster.low;
        Vec2 far = throwPerMetre * caster.high;
        if (glm::length(far) > kLongestShadow)
            far *= kLongestShadow / glm::length(far), near = glm::min(near, far);
        brush(caster.foot + near, caster.foot + far, caster.radius, 1, shade, false);
    }
    Blur(shade);

    std::vector<float> glow(static_cast<std::size_t>(kSize * kSize), 0);
    for (const Vec3& lamp : lamps)
        brush({lamp.x, lamp.z}, {lamp.x, lamp.z}, kLampReach, kLampStrength, glow, true);

    GroundLight light{engine::Pixmap(kSize, kSize), {low.x, low.y, scale.x / kSize, scale.y / kSize}};
    for (std::size_t i = 0; i < shade.size(); ++i) {
        // Full shade leaves 0.16 of the sunlight. Summed lamps can pass 1, hence the cap.
        light.picture.pixels[i] = engine::ToPixel({1 - kShade * shade[i], std::min(glow[i], 1.0f), 0, 1});
    }
    return light;
}

}  // namespace art
