#include "art/tracks/terrain.h"

#include "art/tracks/road_surface.h"
#include "art/tracks/track_kit.h"
#include "art/tracks/track_layout.h"

namespace art {
namespace {

constexpr float kHillRise = 90;  ///< Metres over which the land rises from the verge to the hills.
constexpr float kRangeFrom = 140;
constexpr float kRangeTo = 500;
/// From the road, where the land forgets the road's own height for the middle of its heights. The nearest
/// road is only looked for this far, and the land must not step where the search gives up.
constexpr float kForgetFrom = 100;
constexpr float kForgetBy = 170;

}  // namespace

Land::Land(const TrackPath& path, const TrackDescription& track) : path(path), track(track) {
    flatUntil = BarrierOffset(track.width, track.road.runoff) + kVergeBeyond;
    tiltStart = -1e9f;
    low = Vec2(1e9f);
    high = Vec2(-1e9f);
    for (long i = 0; i < path.Count(); ++i) {
        const Vec3 p = path.Sample(i).position;
        low = glm::min(low, Vec2(p.x, p.z));
        high = glm::max(high, Vec2(p.x, p.z));
        tiltStart = std::max(tiltStart, glm::dot(Vec2(p.x, p.z), track.ground.tilt));
    }
    tiltStart += flatUntil * glm::length(track.ground.tilt);
}

float Land::Height(Vec2 place) const {
    const TrackPath::Nearby near = path.Near(place, kForgetBy);
    const GroundDesign& ground = track.ground;
    // Beyond the search, no nearer than the edge of the road's box: a floor under the true distance that
    // meets it where the search ends.
    const bool isFound = near.away < 1e8f;
    const float away =
        isFound ? near.away : std::max(kForgetBy, glm::length(place - glm::clamp(place, low, high)));
    const float middle = (path.LowestHeight() + path.HighestHeight()) / 2;
    const float road =
        isFound ? std::lerp(near.height, middle, SmoothStep(kForgetFrom, kForgetBy, away)) : middle;
    const float rise = SmoothStep(flatUntil, flatUntil + kHillRise, away);
    const float hills = ground.hills * (0.55f + 0.6f * Fbm(place.x * 0.008f, place.y * 0.008f, 3));
    const float ranges = ground.farHills * 0.3f * (1 + Fbm(place.x * 0.003f + 5, place.y * 0.003f, 3));
    const float fall = std::max(0.0f, glm::dot(place, ground.tilt) - tiltStart);
    const float base = road - kVergeDrop;
    return base + rise * (std::max(0.0f, hills) - fall) +
           SmoothStep(kRangeFrom, kRangeTo, away) * ranges * (1 - SmoothStep(0, 40, fall));
}

Color RockColor(const Color& rock, Vec3 place, Vec2 footprint) {
    // Detail finer than about twice the vertices' spacing cannot be drawn by their colours, only aliased
    // into streaks: it fades out, and the ground shader lays its own beds over steep land per pixel.
    const auto keep = [](float gap, float period) { return SmoothStep(0.5f, 0.25f, gap / period); };
    const auto up = [&](float period) { return keep(footprint.y, period); };
    const auto across = [&](float period) { return keep(footprint.x, period); };
    // Beds of stone that wander up and down across a face, so that no two cliffs carry the same bands.
    const float warp = 4 * Fbm(place.x * 0.012f, place.z * 0.012f, 2, 0, 7.7f);
    const float bed = place.y + warp;
    const float broad = 0.5f + 0.5f * Fbm(place.x * 0.004f, place.z * 0.004f, 2, 0, 3.1f);
    const float coarse = std::lerp(broad, 0.5f + 0.5f * std::sin(bed * 0.3f), up(21));
    const float fine = 0.5f + 0.5f * up(7) * std::sin(bed * 0.9f + 1.3f * coarse);
    const Vec3 base = Rgb(rock);
    const Vec3 warm = base * Vec3(1.25f, 1.02f, 0.78f);
    const Vec3 pale = glm::mix(base, Vec3(0.9f, 0.88f, 0.84f), 0.45f);
    Vec3 c =
        glm::mix(glm::mix(base * 0.55f, warm, SmoothStep(0.2f, 0.8f, coarse)), pale, 0.5f * fine * coarse);
    // Cracks and weathered streaks: dark where the noise crosses zero, running down the face.
    const float crack = Fbm(place.x * 0.09f + place.y * 0.01f, place.z * 0.09f, 2, 0, 2.9f);
    c *= 1 - across(11) * 0.45f * SmoothStep(0.12f, 0.0f, std::abs(crack));
    c *= 1 +
         across(16) * (0.24f * Fbm(place.x * 0.05f, place.y * 0.07f + place.z * 0.05f, 2, 0, 5.1f) - 0.12f);
    return FromRgb(c);
}

Color LandColor(const GroundDesign& ground, Vec2 place, float slope, float height, Vec2 footprint) {
    const float patch = SmoothStep(-0.25f, 0.45f, Fbm(place.x * 0.02f, place.y * 0.02f, 2, 0, 3.3f));
    Color color = Mix(ground.grass, ground.grassDry, patch);
    const float rocky = SmoothStep(0.45f, 0.7f, slope + 0.002f * std::max(0.0f, height));
    if (rocky > 0) color = Mix(color, RockColor(ground.rock, {place.x, height, place.y}, footprint), rocky);
    if (height < ground.seaLevel + 1.5f)
        color = Mix(color, ground.runoff, SmoothStep(ground.seaLevel + 1.5f, ground.seaLevel + 0.5f, height));
    return color;
}

}  // namespace art
