/*
 * Builds the terrain of each track and checks it as one surface, whatever tiles it is split into.
 * A single pass over the triangles counts the uses of each edge, adds up the area seen from above
 * and finds the bounds; the checks after it need all three complete. The heights of the near tiles
 * are then compared with the land itself.
 */
#include "art/tracks/terrain.h"

#include <gtest/gtest.h>

#include <map>

#include "art/tracks/track.h"
#include "art/tracks/track_description.h"
#include "art/tracks/track_layout.h"
#include "art/tracks/track_path.h"
#include "game/data/rules/map_properties.h"

namespace art {
namespace {

using Edge = std::pair<std::array<float, 3>, std::array<float, 3>>;

// Exact floats, height included, so two tiles share a corner only when their values are equal; the
// array also brings the ordering that `std::map` needs.
std::array<float, 3> Key(Vec3 p) { return {p.x, p.y, p.z}; }

class EveryTrackTerrain : public testing::TestWithParam<int> {};

// Patches of different detail meet vertex for vertex, so that no sliver of sky shows between them: inside
// the land's outline every edge is shared by two triangles, and seen from above they cover it once over.
// Every vertex stands on the land as it is, at whatever detail its patch is drawn.
TEST_P(EveryTrackTerrain, CoversTheLandWithoutGapsOrOverlaps) {
    const std::string name = fmt::format("track_{}", GetParam());
    const TrackDescription description = ReadTrackDescription(engine::Assets(), name);
    const TrackPath path(description.outline, description.length, description.startShare);
    const Land land(path, description);
    const Terrain terrain =
        BuildTerrain(land, LayOut(path, description.width, description.road.runoff).world);

    std::map<Edge, int> edges;
    Vec2 low(1e9f), high(-1e9f);
    double area = 0;
    std::size_t triangles = 0;
    // Both sets go into the same map, so the seams between near and far are tested too.
    for (const auto* tiles : {&terrain.near, &terrain.far}) {
        for (const engine::MeshData& tile : *tiles) {
            for (const Vec3& p : tile.positions) {
                low = glm::min(low, Vec2(p.x, p.z));
                high = glm::max(high, Vec2(p.x, p.z));
            }
            for (std::size_t i = 0; i < tile.indices.size(); i += 3) {
                const std::array corners{tile.positions[tile.indices[i]], tile.positions[tile.indices[i + 1]],
                                         tile.positions[tile.indices[i + 2]]};
                for (std::size_t k = 0; k < 3; ++k) {
                    const auto a = Key(corners[k]), b = Key(corners[(k + 1) % 3]);
                    // Neighbours may run along a shared edge in opposite directions; putting the
                    // smaller corner first gives both the same key.
                    ++edges[std::min(a, b) == a ? Edge{a, b} : Edge{b, a}];
                }
                const Vec2 u(corners[1].x - corners[0].x, corners[1].z - corners[0].z);
                const Vec2 v(corners[2].x - corners[0].x, corners[2].z - corners[0].z);
                area += std::abs(static_cast<double>(u.x) * v.y - static_cast<double>(u.y) * v.x) / 2;
            }
            triangles += tile.indices.size() / 3;
        }
    }
    ASSERT_GT(triangles, 0u);
    const auto isOutline = [&](const std::array<float, 3>& p) {
        // Exact comparison works because the bounds are copied from these vertices; `low.y` and
        // `high.y` hold z.
        return p[0] == low.x || p[0] == high.x || p[2] == low.y || p[2] == high.y;
    };
    for (const auto& [edge, count] : edges) {
        if (count == 1 && isOutline(edge.first) && isOutline(edge.second)) continue;
        // One use means a hole, or a long edge that meets two shorter ones.
        ASSERT_EQ(count, 2) << "an edge from " << edge.first[0] << ", " << edge.first[2] << " to "
                            << edge.second[0] << ", " << edge.second[2];
    }
    // Shared edges alone would not reveal a surface folded over itself, but its extra area would
    // exceed the rectangle.
    const double outline = static_cast<double>(high.x - low.x) * static_cast<double>(high.y - low.y);
    EXPECT_NEAR(area, outline, outline * 1e-5);

    for (const engine::MeshData& tile : terrain.near) {
        for (const Vec3& p : tile.positions) ASSERT_EQ(p.y, land.Height({p.x, p.z}));
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, EveryTrackTerrain, testing::Range(0, game::kTrackCount));

}  // namespace
}  // namespace art
