/*
 * Fits a closed line of points into a widget and draws it as a chain of round-ended bars. The
 * points come from the scene's fields or, when those hold none, from the named track on the first
 * frame. Drawing works out the fit anew on every call, so changed points or bounds need no other
 * step.
 */
#include "game/menus/track_outline.h"

#include <algorithm>
#include <cmath>

#include "art/tracks/track.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"
#include "engine/ui/widget.h"

namespace game {
namespace {

/// A line that is made of fewer, longer segments draws the same at card size.
constexpr std::size_t kMostSegments = 160;

}  // namespace

void TrackOutline::Load(engine::SceneFields& fields) {
    fields.Read("track", track);
    fields.Read("points", points);
    fields.Read("color", color);
    fields.Read("width", width);
}

void TrackOutline::OnFirstFrame() {
    if (track.empty() || !points.empty()) return;
    try {
        points = art::ReadTrackOutline(GetWorld().assets, track);
    } catch (const std::exception& error) {
        engine::LogWarning("No outline for {}: {}", track, error.what());
    }
}

void TrackOutline::Draw(engine::DrawList& list) const {
    if (points.size() < 2 || Bounds().IsEmpty()) return;
    engine::Vec2 low = points.front(), high = points.front();
    for (const engine::Vec2& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const engine::Rect room = Bounds().Grown(-width);
    // The floor on the extent keeps a straight line, flat in one axis, from dividing by zero.
    const engine::Vec2 extent = glm::max(high - low, engine::Vec2(1e-3f));
    const float scale = std::min(room.Size().x / extent.x, room.Size().y / extent.y);
    // A widget too small for the margin gives no positive scale; the negated test turns away NaN
    // as well.
    if (!(scale > 0)) return;
    // The outline is seen from above with z ahead, which is up on the card.
    const auto place = [&](engine::Vec2 p) { return room.Centre() + (p - (low + high) / 2.0f) * scale; };

    const engine::DrawList::State saved = list.GetState();
    // Whole division, at least 1: 1000 points give a stride of 6 and 167 segments.
    const std::size_t stride = std::max<std::size_t>(1, points.size() / kMostSegments);
    const engine::Paint paint(color);
    for (std::size_t i = 0; i < points.size(); i += stride) {
        const engine::Vec2 a = place(points[i]);
        // The end index is capped at the size and wraps to 0, so the last segment closes the lap:
        // with 1000 points and i at 996, 1002 becomes 1000 and then 0.
        const engine::Vec2 b = place(points[std::min(i + stride, points.size()) % points.size()]);
        const engine::Vec2 along = b - a;
        const float length = glm::length(along);
        if (length <= 0) continue;
        const engine::Vec2 x = along / length;
        const engine::Vec2 y(-x.y, x.x);
        const engine::Vec2 middle = (a + b) / 2.0f;
        engine::DrawList::State state = saved;
        state.transform =
            saved.transform * glm::mat3(engine::Vec3(x, 0), engine::Vec3(y, 0), engine::Vec3(middle, 1));
        list.SetState(state);
        // Round ends join the segments without gaps at the bends.
        list.Fill({engine::Rect::Around(engine::Vec2(0), {length + width, width}), width / 2}, paint);
    }
    list.SetState(saved);
}

}  // namespace game
