#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

// Space is in metres: x right, y up, z forward. A positive turn about y goes to the right.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

constexpr float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

/// Where `value` lies between `from` (0) and `to` (1), clamped; 0 when the two coincide.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

constexpr float MoveTowards(float value, float target, float maxStep) {
    return value + std::clamp(target - value, -maxStep, maxStep);
}

/// The share of the remaining distance that an exponential approach at `rate` (1/s) covers in `seconds`.
inline float Approach(float rate, float seconds) { return 1 - std::exp(-rate * seconds); }

/// `v` at unit length, or `fallback` when it has no direction.
inline Vec3 Direction(Vec3 v, Vec3 fallback = kUp) {
    const float squared = glm::dot(v, v);
    return squared > 1e-24f ? v / std::sqrt(squared) : fallback;
}

inline Quat AngleAxis(float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

/// Rolls about z, then pitches about x, then turns about y.
inline Quat FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

/// The rotation whose z axis points along `forward`; no rotation for a zero vector.
inline Quat LookRotation(Vec3 forward, Vec3 up = kUp) {
    if (glm::dot(forward, forward) < 1e-12f) return {1, 0, 0, 0};
    const Vec3 z = glm::normalize(forward);
    const Vec3 side = glm::cross(up, z);
    const Vec3 x = glm::dot(side, side) < 1e-12f ? kRight : glm::normalize(side);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

/// An axis-aligned rectangle.
struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    static Rect Around(Vec2 centre, Vec2 size) { return {centre - size / 2.0f, centre + size / 2.0f}; }

    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) / 2.0f; }
    /// The point at a fraction of the width and of the height.
    Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    Rect Grown(float margin) const { return {min - margin, max + margin}; }
    Rect Intersection(const Rect& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
