#include "art/tracks/terrain.h"

#include "art/tracks/road_surface.h"
#include "art/tracks/track_kit.h"
#include "art/tracks/track_layout.h"

namespace art {
namespace {

constexpr float kSpacing = 8;       ///< Of the land's grid near the track.
constexpr float kNearMargin = 150;  ///< Beyond the world, still at that spacing.
constexpr float kFarReach = 950;    ///< From the world's middle.
constexpr float kFarGrowth = 1.3f;  ///< Each further step is this much longer.
constexpr int kNearTilesAcross = 2;
constexpr float kHillRise = 90;  ///< Metres over which the land rises from the verge to the hills.
constexpr float kRangeFrom = 140;
constexpr float kRangeTo = 500;
/// From the road, where the land forgets the road's own height for the middle of its heights. The nearest
/// road is only looked for this far, and the land must not step where the search gives up.
constexpr float kForgetFrom = 100;
constexpr float kForgetBy = 170;

/// Grid lines along one axis: even over the middle, stretching further out.
struct Lines {
    std::vector<float> at;
    int nearFirst = 0;  ///< Indices of the first and the last even line.
    int nearLast = 0;

    /// Where the tiles meet: a tile before the even part, `kNearTilesAcross` over it and one after.
    std::vector<int> Cuts() const {
        std::vector<int> cuts{0};
        for (int k = 0; k <= kNearTilesAcross; ++k)
            cuts.push_back(nearFirst + k * (nearLast - nearFirst) / kNearTilesAcross);
        cuts.push_back(static_cast<int>(at.size()) - 1);
        return cuts;
    }
};

Lines LinesAlong(float low, float high, float centre) {
    std::vector<float> lines;
    for (float x = low; x <= high + 0.01f; x += kSpacing) lines.push_back(x);
    const auto even = static_cast<int>(lines.size());
    float step = kSpacing;
    for (float x = lines.back(); x < centre + kFarReach;) lines.push_back(x += step *= kFarGrowth);
    std::vector<float> before;
    step = kSpacing;
    for (float x = lines.front(); x > centre - kFarReach;) before.push_back(x -= step *= kFarGrowth);
    lines.insert(lines.begin(), before.rbegin(), before.rend());
    const auto first = static_cast<int>(before.size());
    return {std::move(lines), first, first + even - 1};
}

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

Terrain BuildTerrain(const Land& land, const TrackDescription& track, const engine::Bounds& world) {
    const Vec3 middle = world.Centre();
    const Lines alongX = LinesAlong(world.min.x - kNearMargin, world.max.x + kNearMargin, middle.x);
    const Lines alongZ = LinesAlong(world.min.z - kNearMargin, world.max.z + kNearMargin, middle.z);
    const std::vector<float>& xs = alongX.at;
    const std::vector<float>& zs = alongZ.at;
    const auto columns = static_cast<int>(xs.size());
    const auto rows = static_cast<int>(zs.size());

    std::vector<float> heights(xs.size() * zs.size());
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            heights[static_cast<std::size_t>(i * rows + j)] = land.Height({xs[i], zs[j]});
    const auto point = [&](int i, int j) {
        i = std::clamp(i, 0, columns - 1);
        j = std::clamp(j, 0, rows - 1);
        return Vec3(xs[static_cast<std::size_t>(i)], heights[static_cast<std::size_t>(i * rows + j)],
                    zs[static_cast<std::size_t>(j)]);
    };

    Terrain tiles;
    const std::vector<int> cutsX = alongX.Cuts();
    const std::vector<int> cutsZ = alongZ.Cuts();
    const std::size_t last = cutsX.size() - 2;
    for (std::size_t ti = 0; ti + 1 < cutsX.size(); ++ti) {
        for (std::size_t tj = 0; tj + 1 < cutsZ.size(); ++tj) {
            const int i0 = cutsX[ti], i1 = cutsX[ti + 1];
            const int j0 = cutsZ[tj], j1 = cutsZ[tj + 1];
            MeshBuilder mesh;
            mesh.Grid(i1 - i0 + 1, j1 - j0 + 1, [&](int a, int b) {
                const int i = i0 + a, j = j0 + b;
                const Vec3 p = point(i, j);
                const Vec3 normal = engine::Direction(
                    glm::cross(point(i, j + 1) - point(i, j - 1), point(i + 1, j) - point(i - 1, j)));
                const Vec3 up = normal.y < 0 ? -normal : normal;
                // Metres to the next vertex, up the face as well as across it.
                const float gap =
                    std::max(point(i + 1, j).x - point(i - 1, j).x, point(i, j + 1).z - point(i, j - 1).z) /
                    2;
                const Vec2 footprint(gap,
                                     gap * std::sqrt(std::max(0.0f, 1 - up.y * up.y)) / std::max(up.y, 0.2f));
                const Color color = LandColor(track.ground, {p.x, p.z}, 1 - up.y, p.y, footprint);
                // On a steep face the picture is laid along the slope as well as across it, so that it
                // is not drawn out into streaks down the cliff.
                // Stepping down a slope of angle a moves the picture on by 1 / cos a per metre across.
                const Vec2 downhill(up.x, up.z);
                const Vec2 unfolded = Vec2(p.x, p.z) - downhill * (p.y / (1 + up.y));
                return Vertex{p, up, unfolded / kGroundRepeat, {color, {.gloss = 0}}};
            });
            const bool isFar = ti == 0 || tj == 0 || ti == last || tj == last;
            (isFar ? tiles.far : tiles.near).push_back(mesh.Take());
        }
    }
    return tiles;
}

engine::MeshData BuildSea(const TrackDescription& track, const engine::Bounds& world) {
    if (track.ground.seaLevel < -500) return {};
    const Vec3 middle = world.Centre();
    MeshBuilder mesh;
    constexpr int kSteps = 9;
    mesh.Grid(kSteps, kSteps, [&](int a, int b) {
        const Vec2 place =
            Vec2(middle.x, middle.z) + (Vec2(a, b) / static_cast<float>(kSteps - 1) - 0.5f) * (2 * kFarReach);
        return Vertex{{place.x, track.ground.seaLevel, place.y},
                      engine::kUp,
                      place / 40.0f,
                      {track.ground.sea, {.gloss = 1}}};
    });
    return mesh.Take();
}

}  // namespace art
