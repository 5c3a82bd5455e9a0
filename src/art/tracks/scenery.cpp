/*
 * Fills the surroundings of a track. Candidate tree spots are drawn at random along the lap and
 * kept where the road, the water, the clearings and other objects leave room; the spots then
 * become billboard vertices, added to a mesh the caller supplies. The skyline is built apart from
 * them, as one mesh of towers set round the middle of the world. Trees and towers draw from a
 * generator passed in by reference, so a change in how many numbers one takes alters whatever is
 * drawn from it next.
 */
#include "art/tracks/scenery.h"

#include "art/geometry/mesh_builder.h"
#include "art/tracks/city_blocks.h"
#include "art/tracks/road_surface.h"
#include "art/tracks/track_kit.h"
#include "art/tracks/track_layout.h"
#include "art/tracks/tree_atlas.h"

namespace art {
namespace {

// Caps the search: a design wanting 100 trees gets at most 800 attempts, so the loop ends even
// where hardly any ground qualifies, and fewer trees than asked may come back.
constexpr int kTriesPerTree = 8;
constexpr float kTreeSink = 0.4f;  ///< So that no foot floats on a slope.
/// From the road's middle to a tower of the skyline's centre: its half diagonal, the barrier and a verge.
constexpr float kSkylineClear = 45;

}  // namespace

std::vector<TreeSpot> PlaceTrees(const TrackPath& path, const Land& land, const TrackDescription& track,
                                 std::span<const ShadowCaster> keepOut, engine::Random& random) {
    const TreeDesign& design = track.trees;
    std::vector<TreeSpot> trees;
    if (design.kinds.empty()) return trees;
    // Measured from the middle of the road. On a wide track the barrier's offset outweighs
    // `nearest`, which keeps every foot at least 2.5 m beyond that offset.
    const float clearOf = std::max(design.nearest, BarrierOffset(track.width, track.road.runoff) + 2.5f);
    constexpr int cells = 4;
    for (int attempt = 0; attempt < design.count * kTriesPerTree && std::ssize(trees) < design.count;
         ++attempt) {
        const float distance = random.Between(0, path.Length());
        const float side = random.Unit() < 0.5f ? -1.0f : 1.0f;
        // The power crowds the trees towards the track: a draw of 0.5 becomes 0.33, so half the
        // candidates fall in the nearest third of the strip.
        const float away = clearOf + std::pow(random.Unit(), 1.6f) * (design.farthest - clearOf);
        const Vec3 spot = path.Place(distance, side * away);
        const Vec2 place(spot.x, spot.z);
        // The spot is clear of the stretch it was measured from, but another part of the lap may
        // pass close to it.
        if (path.Near(place).away < clearOf) continue;
        // The noise changes slowly over the ground, so neighbouring spots tend to pass or fail
        // together, which leaves whole clearings rather than scattered gaps.
        if (Fbm(place.x * 0.025f, place.y * 0.025f, 2, 0, 1.9f) < design.clearing) continue;
        if (!land.IsDry(place)) continue;
        const bool blocked = std::ranges::any_of(keepOut, [&](const ShadowCaster& thing) {
            return glm::distance(thing.foot, place) < thing.radius + 3;
        });
        if (blocked) continue;
        const int cell = random.Index(cells);
        const float scale = random.Between(0.85f, 1.15f);
        trees.push_back({{place.x, land.Height(place) - kTreeSink, place.y},
                         random.Between(design.minHeight, design.maxHeight),
                         cell,
                         FromRgb(Rgb(design.light) *
                                 Vec3(random.Between(0.85f, 1.1f) * scale, random.Between(0.9f, 1.08f), 1))});
    }
    return trees;
}

void AddTrees(engine::MeshData& mesh, std::span<const TreeSpot> trees) {
    for (const TreeSpot& tree : trees) {
        // Read before anything is added, so the trees may follow whatever the mesh already holds.
        // Each tree adds six entries to every vertex array, which must stay in step.
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        const float half = tree.height * 0.25f;
        // The corners run lower left, lower right, upper left, upper right, and the two triangles
        // share the diagonal from 0 to 3. A 10 m tree reaches 2.5 m to either side.
        for (int corner = 0; corner < 4; ++corner) {
            const float across = corner % 2 == 0 ? -1.0f : 1.0f;
            const float up = corner < 2 ? 0.0f : 1.0f;
            mesh.positions.push_back(tree.foot);
            mesh.normals.push_back({across * half, up * tree.height, 0});
            mesh.uvs.push_back({static_cast<float>(tree.cell) + (across > 0 ? 1.0f : 0.0f), 1 - up});
            mesh.colors.push_back(tree.tint);
            mesh.surfaces.push_back({.gloss = 0});
        }
        mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 3, first, first + 3, first + 2});
        // The four corners all sit at the foot, so without these two the positions would give the
        // tree no height. Opposite corners of a square, they cover it whichever way it turns.
        for (const float x : {-half, half}) {
            mesh.positions.push_back(tree.foot + Vec3(x, tree.height, x));
            mesh.normals.push_back(Vec3(0));
            mesh.uvs.push_back(Vec2(0));
            mesh.colors.push_back(tree.tint);
            mesh.surfaces.push_back({});
        }
    }
}

engine::MeshData BuildSkyline(const TrackPath& path, const TrackDescription& track, const Land& land,
                              const engine::Bounds& world, engine::Random& random) {
    const SkylineDesign& city = track.skyline;
    // Each tower by its bearing from the middle, so that the renderer's runs of triangles hold neighbours
    // and those out of view are left out together.
    std::vector<std::pair<float, MeshBuilder>> towers;
    const Vec3 middle = world.Centre();
    for (int i = 0; i < city.count; ++i) {
        // Not wrapped to a full turn, so a city astride north, from -40 to 40 degrees, still sorts
        // as one run.
        const float angle = glm::radians(city.azimuth + random.Between(-city.spread, city.spread));
        const float radius = city.distance + random.Between(0, city.depth);
        // Azimuth from +z towards +x, as for the sun.
        const Vec2 way(std::sin(angle), std::cos(angle));
        const Vec2 place = Vec2(middle.x, middle.z) + way * radius;
        // Where a long lap reaches out as far as the city, the block is left out of its street.
        if (path.Near(place, kSkylineClear).away < kSkylineClear) continue;
        const float spread = city.maxHeight - city.minHeight;
        // Facing the track, give or take, and each in its own shade of the city's stone and glass.
        const float turn = random.Between(-0.4f, 0.4f);
        // The way back to the middle, turned by up to 0.4 radians, about 23 degrees; at 0 it is
        // simply `-way`.
        const Vec3 forward(-way.x * std::cos(turn) - way.y * std::sin(turn), 0,
                           -way.y * std::cos(turn) + way.x * std::sin(turn));
        const Vec3 tint(random.Between(0.85f, 1.15f), random.Between(0.9f, 1.08f),
                        random.Between(0.85f, 1.15f));
        // Most towers stay low: a draw of 0.5 becomes 0.22, so between 20 and 120 m half of them
        // end below 42 m. The foot goes a metre into the ground, as the height is taken at the
        // centre alone.
        const TowerPlan plan{.foot = {place.x, land.Height(place) - 1, place.y},
                             .forward = engine::Direction(forward),
                             .footprint = {random.Between(16, 30), random.Between(16, 30)},
                             .height = city.minHeight + spread * std::pow(random.Unit(), 2.2f),
                             .wall = FromRgb(Rgb(city.wall) * tint * random.Between(0.8f, 1.2f)),
                             .glow = city.glow};
        // Each tower needs a builder of its own, since its place in the mesh is known only after
        // the sort.
        BuildTower(towers.emplace_back(angle, MeshBuilder()).second, plan, random);
    }
    std::ranges::sort(towers, {}, &std::pair<float, MeshBuilder>::first);
    MeshBuilder mesh;
    for (const auto& tower : towers) mesh.Append(tower.second.Data());
    return mesh.Take();
}

}  // namespace art
