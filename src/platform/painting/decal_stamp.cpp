#include "platform/painting/decal_stamp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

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
/// The share of its half size over which a stamp fades in from its frame, so that a picture that reaches
/// the frame is not cut off sharply; without a picture, the share at hardness 1.
constexpr float kSoftEdge = 0.08f;
/// How far a picture's outline is spread at hardness 1, as a share of its shorter side, and the most that
/// a soft brush spreads it. Each halving of the hardness doubles the spread, and so shows.
constexpr float kOutlineSpread = 0.02f;
constexpr float kMostOutlineSpread = 0.08f;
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

/// One pass of a box blur of that half width over `lines` lines of `length` values each, a line starting
/// `lineStep` after the one before and its values `step` apart. Beyond either end is clear.
void BoxPass(const std::vector<Vec4>& from, std::vector<Vec4>& to, int lines, int length, int lineStep,
             int step, int half) {
    const float share = 1.0f / static_cast<float>(2 * half + 1);
    for (int line = 0; line < lines; ++line) {
        const auto at = [&](int i) { return std::size_t(line * lineStep + i * step); };
        Vec4 sum(0);
        for (int i = 0; i < std::min(half, length); ++i) sum += from[at(i)];
        for (int i = 0; i < length; ++i) {
            if (i + half < length) sum += from[at(i + half)];
            if (i - half - 1 >= 0) sum -= from[at(i - half - 1)];
            to[at(i)] = sum * share;
        }
    }
}

/// A brush's picture as its hardness shows it.
struct SoftPicture {
    const engine::Pixmap* picture = nullptr;
    /// How much larger than the brush's own picture it is, each way: the softened outline spreads past the
    /// frame, and is given room rather than cut off.
    Vec2 growth{1};
};

/// The picture blurred by three box passes of that half width each way, close to a gaussian blur of
/// deviation sqrt(half (half + 1)), on a clear border wide enough for all of the blur.
engine::Pixmap Softened(const engine::Pixmap& picture, int half) {
    const int pad = 3 * half;
    const int w = picture.width + 2 * pad, h = picture.height + 2 * pad;
    std::vector<Vec4> a(std::size_t(w) * std::size_t(h), Vec4(0)), b(a.size());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const engine::Pixel& p = picture.At(x, y);
            const float alpha = p.a / 255.0f;
            a[std::size_t((y + pad) * w + x + pad)] = Vec4(Vec3(p.r, p.g, p.b) * (alpha / 255.0f), alpha);
        }
    }
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(a, b, h, w, w, 1, half);
        BoxPass(b, a, w, h, 1, w, half);
    }
    // A blur thins out narrow strokes; lifting the coverage keeps them there, with their edges still soft.
    engine::Pixmap soft(w, h);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Vec4& c = a[i];
        const float lifted = 1 - (1 - c.a) * (1 - c.a);
        if (c.a > 0) soft.pixels[i] = engine::ToPixel({c.r / c.a, c.g / c.a, c.b / c.a, lifted});
    }
    return soft;
}

/// The last few are kept, for a brush stamps and previews many times with the same picture and hardness.
SoftPicture PictureOf(const DecalBrush& brush) {
    const engine::Pixmap& picture = brush.texture->Pixels();
    const float side = static_cast<float>(std::min(picture.width, picture.height));
    const float spread =
        side * std::min(kOutlineSpread / std::max(brush.hardness, 1e-6f), kMostOutlineSpread);
    // The half width whose three passes spread as far as that.
    const int half = static_cast<int>(std::lround(0.5f * (std::sqrt(1 + 4 * spread * spread) - 1)));
    if (half < 1) return {&picture};

    struct Kept {
        std::weak_ptr<const engine::Texture> source;
        int half = 0;
        engine::Pixmap soft;
    };
    thread_local std::array<Kept, 4> kept;
    thread_local std::size_t next = 0;
    Kept* found = nullptr;
    for (Kept& each : kept) {
        if (each.half == half && each.source.lock() == brush.texture) found = &each;
    }
    if (!found) {
        found = &kept[next++ % kept.size()];
        *found = {brush.texture, half, Softened(picture, half)};
    }
    return {&found->soft, Vec2(found->soft.width, found->soft.height) / Vec2(picture.width, picture.height)};
}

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

void DrawStamp(const TexelGrid& grid, const DecalProjector& aimed, const DecalBrush& brush, Stamp& out) {
    if (aimed.halfSize.x <= 0 || aimed.halfSize.y <= 0) return;
    if (brush.texture && brush.texture->Pixels().pixels.empty()) return;
    const float strength = brush.color.a * engine::Clamp01(brush.opacity);
    if (strength <= 0) return;
    // A picture's hardness is that of its own outline, which may spread past its frame; a plain square's is
    // that of the frame.
    const SoftPicture soft = brush.texture ? PictureOf(brush) : SoftPicture{};
    const engine::Pixmap* picture = soft.picture;
    const float softEdge = picture ? kSoftEdge : kSoftEdge / std::clamp(brush.hardness, 0.01f, 1000.0f);
    DecalProjector projector = aimed;
    projector.halfSize *= soft.growth;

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
