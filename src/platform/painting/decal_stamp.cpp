#include "platform/painting/decal_stamp.h"

#include <array>
#include <cmath>

namespace platform {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

/// Where the surface turns away from the projector the stamp fades out, between these cosines.
constexpr float kFacingFrom = 0.12f;
constexpr float kFacingTo = 0.4f;
/// The share of its depth, at each end, over which the box fades.
constexpr float kDepthFade = 0.3f;
/// The share of its half size over which a stamp of hardness 1 fades in from its frame.
constexpr float kSoftEdge = 0.08f;
constexpr float kLeastDepth = 0.04f;
/// However large the picture, the box reaches no further in or out: a car is wider than twice this, so a
/// stamp on one side never meets the inside of the other.
constexpr float kMostDepth = 0.3f;
constexpr float kLeastCoverage = 0.5f / 255;

float Smooth(float from, float to, float value) {
    if (to <= from) return value >= to ? 1.0f : 0.0f;
    const float t = engine::Clamp01((value - from) / (to - from));
    return t * t * (3 - 2 * t);
}

Vec3 MirrorX(Vec3 v) { return {-v.x, v.y, v.z}; }

/// Premultiplied, bilinear, transparent outside the picture. `uv` has v = 0 at the top.
Vec4 Sample(const engine::Pixmap& picture, Vec2 uv) {
    const Vec2 at = uv * Vec2(picture.width, picture.height) - 0.5f;
    const glm::ivec2 corner(glm::floor(at));
    const Vec2 f = at - Vec2(corner);
    Vec4 sum(0);
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const int x = corner.x + dx, y = corner.y + dy;
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            const engine::Pixel& p = picture.At(x, y);
            const float weight = (dx ? f.x : 1 - f.x) * (dy ? f.y : 1 - f.y) * (p.a / 255.0f);
            sum += weight * Vec4(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1);
        }
    }
    return sum;
}

}  // namespace

DecalProjector DecalProjector::Aim(const DecalBrush& brush, Vec3 point, Vec3 normal, Vec3 viewUp) {
    DecalProjector projector;
    projector.centre = point;
    projector.forward = -engine::Direction(normal);
    // Upright as the player sees it; looking straight along their up, the car's length serves.
    Vec3 up = viewUp - glm::dot(viewUp, projector.forward) * projector.forward;
    if (glm::dot(up, up) < 1e-4f) up = engine::kForward - projector.forward.z * projector.forward;
    up = engine::Direction(up);
    Vec3 right = glm::cross(up, projector.forward);
    const float turn = glm::radians(brush.angle);
    projector.right = std::cos(turn) * right + std::sin(turn) * up;
    projector.up = glm::cross(projector.forward, projector.right);

    float aspect = 1;
    if (brush.texture && brush.texture->Pixels().width > 0) {
        aspect = static_cast<float>(brush.texture->Pixels().height) / brush.texture->Pixels().width;
    }
    projector.halfSize = 0.5f * brush.size * Vec2(std::abs(brush.scale.x), std::abs(brush.scale.y) * aspect);
    projector.halfDepth =
        std::clamp(0.5f * std::max(projector.halfSize.x, projector.halfSize.y), kLeastDepth, kMostDepth);
    projector.flipX = brush.scale.x < 0;
    projector.flipY = brush.scale.y < 0;
    return projector;
}

DecalProjector DecalProjector::MirroredX() const {
    DecalProjector mirrored = *this;
    mirrored.centre = MirrorX(centre);
    mirrored.forward = MirrorX(forward);
    mirrored.up = MirrorX(up);
    // A reflection would show the picture back to front; keeping the frame's handedness turns it round.
    mirrored.right = glm::cross(mirrored.up, mirrored.forward);
    return mirrored;
}

engine::Bounds DecalProjector::Box() const {
    engine::Bounds box;
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) {
            for (const float z : {-1.0f, 1.0f})
                box.Enclose(centre + x * halfSize.x * right + y * halfSize.y * up + z * halfDepth * forward);
        }
    }
    return box;
}

void DrawStamp(const TexelGrid& grid, const DecalProjector& projector, const DecalBrush& brush, Stamp& out) {
    if (projector.halfSize.x <= 0 || projector.halfSize.y <= 0) return;
    const engine::Pixmap* picture = brush.texture ? &brush.texture->Pixels() : nullptr;
    if (picture && picture->pixels.empty()) return;
    const float strength = brush.color.a * engine::Clamp01(brush.opacity);
    if (strength <= 0) return;
    const float softEdge = kSoftEdge / std::clamp(brush.hardness, 0.01f, 1000.0f);

    // Of the cubes round the box, those wholly outside it are passed over.
    const auto touchesBox = [&](Vec3 centre, float radius) {
        const Vec3 offset = centre - projector.centre;
        return std::abs(glm::dot(offset, projector.right)) < projector.halfSize.x + radius &&
               std::abs(glm::dot(offset, projector.up)) < projector.halfSize.y + radius &&
               std::abs(glm::dot(offset, projector.forward)) < projector.halfDepth + radius;
    };
    grid.ForEachNear(
        projector.Box(),
        [&](const TexelMap::Texel& texel) {
            const Vec3 offset = texel.position - projector.centre;
            const float depth = std::abs(glm::dot(offset, projector.forward)) / projector.halfDepth;
            if (depth >= 1) return;
            const float facing = -glm::dot(texel.normal, projector.forward);
            if (facing <= kFacingFrom) return;
            Vec2 across(glm::dot(offset, projector.right) / projector.halfSize.x,
                        glm::dot(offset, projector.up) / projector.halfSize.y);
            if (std::abs(across.x) >= 1 || std::abs(across.y) >= 1) return;
            if (projector.flipX) across.x = -across.x;
            if (projector.flipY) across.y = -across.y;

            const Vec4 ink = picture ? Sample(*picture, {0.5f + 0.5f * across.x, 0.5f - 0.5f * across.y})
                                     : Vec4(1, 1, 1, 1);
            const float edge = 1 - std::max(std::abs(across.x), std::abs(across.y));
            const float coverage = strength * ink.a * Smooth(kFacingFrom, kFacingTo, facing) *
                                   (1 - Smooth(1 - kDepthFade, 1, depth)) * Smooth(0, softEdge, edge);
            if (coverage < kLeastCoverage) return;
            const Vec3 tint = Vec3(ink) / ink.a;
            out.push_back({texel.pixel, engine::ToPixel({brush.color.r * tint.r, brush.color.g * tint.g,
                                                         brush.color.b * tint.b, coverage})});
        },
        touchesBox);
}

engine::Pixel Over(engine::Pixel over, engine::Pixel under) {
    const int a = over.a, b = under.a * (255 - over.a);  // b is in 255ths of 255ths.
    const int total = a * 255 + b;
    if (total == 0) return {under.r, under.g, under.b, 0};
    const auto channel = [&](int top, int bottom) {
        return static_cast<std::uint8_t>((top * a * 255 + bottom * b + total / 2) / total);
    };
    return {channel(over.r, under.r), channel(over.g, under.g), channel(over.b, under.b),
            static_cast<std::uint8_t>((total + 127) / 255)};
}

}  // namespace platform
