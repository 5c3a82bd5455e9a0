/*
 * Colours three images from a track's description on the first frame. Everything rests on that one
 * read: if it fails, a warning is logged and no image is touched. The sky is the object's own
 * image and may be absent, while the sun and the ground are required links.
 */
#include "game/menus/track_palette.h"

#include <algorithm>

#include "art/tracks/track_description.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/widget.h"

namespace game {
namespace {

/// A sun this high stands at the top of the picture.
constexpr float kHighestSunDegrees = 60;

}  // namespace

void TrackPalette::Load(SceneFields& fields) {
    fields.Read("track", track);
    fields.RequireLink("sun", sun);
    fields.RequireLink("ground", ground);
}

void TrackPalette::OnFirstFrame() {
    art::TrackDescription description;
    try {
        description = art::ReadTrackDescription(GetWorld().assets, track);
    } catch (const std::exception& error) {
        engine::LogWarning("No description for {}'s picture: {}", track, error.what());
        return;
    }
    const engine::Vec2 down(0, -1);
    if (auto* sky = Object().Get<engine::Image>()) {
        sky->color = engine::kWhite;
        sky->gradient = engine::Paint(description.sky.zenith, description.sky.glow, down);
    }

    const bool isSunShown = description.sun.discSize > 0;
    sun->Object().SetActive(isSunShown);
    if (isSunShown) {
        sun->color = description.sun.color;
        sun->glow = engine::Paint(
            engine::Color(description.sun.color.r, description.sun.color.g, description.sun.color.b, 0.45f));
        // From the horizon band up to near the top, by its elevation.
        auto& place = sun->GetWidget();
        // An elevation of 30 degrees gives 0.5 and an anchor at 0.6 of the height; 60 or more
        // stops at 0.85, and 0 or less at 0.35.
        const float height = std::clamp(description.sun.elevation / kHighestSunDegrees, 0.0f, 1.0f);
        place.anchorMin = place.anchorMax = engine::Vec2(place.anchorMin.x, 0.35f + 0.5f * height);
        place.pivot.y = 0.5f;
        place.position.y = 0;
    }
    // The upper end keeps the far hills' colour at zero opacity, so the ground fades in from the
    // horizon down towards the grass.
    engine::Color far = description.ground.farHillColor;
    far.a = 0;
    ground->color = engine::kWhite;
    ground->gradient = engine::Paint(far, description.ground.grass, down);
}

}  // namespace game
