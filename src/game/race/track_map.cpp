/*
 * Fits a lap's outline to the picture with one scale and offset, then shades the pixels near each
 * segment by their distance from it. Each segment works in its own bounding box, and where
 * segments or the start dot overlap, the larger alpha stays, so joints do not add up to brighter
 * spots. The dot comes last, round the first point.
 */
#include "game/race/track_map.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kLineWidth = 2.2f;  ///< Pixels either side of the centre.
constexpr float kGlowWidth = 7;

/// Keeps the strongest of what covers a pixel.
void Cover(engine::Pixmap& picture, int x, int y, Color color, float alpha) {
    engine::Pixel& pixel = picture.At(x, y);
    const auto a = static_cast<std::uint8_t>(std::lrint(std::clamp(alpha, 0.0f, 1.0f) * 255));
    if (a <= pixel.a) return;
    pixel = engine::ToPixel(color);
    pixel.a = a;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length = glm::dot(ab, ab);
    // Two equal points make a segment of no length; t stays 0 and the result is the distance to
    // `a`, with no division by zero.
    const float t = length > 0 ? std::clamp(glm::dot(p - a, ab) / length, 0.0f, 1.0f) : 0;
    return glm::distance(p, a + ab * t);
}

}  // namespace

engine::Pixmap PaintTrackMap(const std::vector<Vec2>& outline, int width, int height, Color line) {
    engine::Pixmap picture(width, height);
    // A single point makes no line, and `front()` below needs at least one.
    if (outline.size() < 2) return picture;
    Vec2 low = outline.front(), high = outline.front();
    for (const Vec2& point : outline) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    const float margin = kGlowWidth + 4;
    const Vec2 room = Vec2(width, height) - 2 * margin;
    // A straight outline has no extent on one axis, and this floor keeps the division below
    // finite.
    const Vec2 span = glm::max(high - low, Vec2(1e-3f));
    // The tighter side decides. In 400 x 240 the room is 378 x 218, so a span of 200 x 50 gets
    // min(1.89, 4.36) = 1.89.
    const float scale = std::min(room.x / span.x, room.y / span.y);
    const Vec2 offset = (Vec2(width, height) - span * scale) / 2.0f;
    // Seen from above with z forward, so the picture's rows run against z.
    const auto toPixel = [&](Vec2 p) {
        const Vec2 q = (p - low) * scale + offset;
        return Vec2(q.x, height - q.y);
    };

    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The modulo joins the last point to the first, which closes the lap.
        const Vec2 a = toPixel(outline[i]), b = toPixel(outline[(i + 1) % outline.size()]);
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - kGlowWidth)));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + kGlowWidth)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - kGlowWidth)));
        const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + kGlowWidth)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float d = DistanceToSegment(Vec2(x + 0.5f, y + 0.5f), a, b);
                // The core is solid up to 1.7 pixels from the centre and fades out by 2.7. The
                // glow starts at 0.28 and reaches zero at 7, which is why the box above grows by
                // that much.
                const float core = std::clamp(kLineWidth + 0.5f - d, 0.0f, 1.0f);
                const float glow = 0.28f * std::max(0.0f, 1 - d / kGlowWidth);
                Cover(picture, x, y, line, std::max(core, glow));
            }
        }
    }
    const Vec2 start = toPixel(outline.front());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float d = glm::distance(Vec2(x + 0.5f, y + 0.5f), start);
            if (d < 6.5f) Cover(picture, x, y, Color{1, 1, 1, 1}, std::clamp(6.5f - d, 0.0f, 1.0f));
        }
    }
    return picture;
}

}  // namespace game
