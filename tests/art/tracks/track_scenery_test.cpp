#include <gtest/gtest.h>

#include <array>

#include "art/tracks/track.h"
#include "art/tracks/track_description.h"
#include "art/tracks/track_path.h"
#include "game/data/rules/map_properties.h"

namespace art {
namespace {

/// Metres above the road between which anything over it would be in a car's way or the camera's.
constexpr float kInTheWayFrom = 0.5f;
constexpr float kInTheWayTo = 6;

/// The triangles of one submesh, as the indices of their corners.
std::span<const std::uint32_t> Part(const engine::MeshData& mesh, int part) {
    const std::uint32_t from = part == 0 ? 0 : mesh.submeshEnds[static_cast<std::size_t>(part - 1)];
    return std::span(mesh.indices).subspan(from, mesh.submeshEnds[static_cast<std::size_t>(part)] - from);
}

class EveryTrackScenery : public testing::TestWithParam<int> {};

TEST_P(EveryTrackScenery, KeepsOffTheRoadAndLeavesNoCliffInTheLand) {
    const std::string name = fmt::format("track_{}", GetParam());
    const TrackDescription description = ReadTrackDescription(engine::Assets(), name);
    const TrackPath path(description.outline, description.length, description.startShare);
    const Track track = BuildTrack(engine::Assets(), name);

    // Buildings, crags and props stand beside the road, however it bends; only the markings lie on it, and
    // only gantries, arches, lamps and jibs pass high over it.
    const auto expectClear = [&](const engine::MeshData& mesh, std::span<const std::uint32_t> corners,
                                 const char* what) {
        for (std::size_t i = 0; i < corners.size(); i += 3) {
            std::array<TrackPath::Nearby, 3> near;
            float low = 1e9f, high = -1e9f;
            for (std::size_t k = 0; k < 3; ++k) {
                const Vec3 p = mesh.positions[corners[i + k]];
                near[k] = path.Near({p.x, p.z});
                low = std::min(low, p.y - near[k].height);
                high = std::max(high, p.y - near[k].height);
            }
            if (high < kInTheWayFrom || low > kInTheWayTo) continue;
            for (std::size_t k = 0; k < 3; ++k) {
                const Vec3 p = mesh.positions[corners[i + k]];
                ASSERT_GT(near[k].away, description.width / 2)
                    << what << " at " << p.x << ", " << p.y << ", " << p.z << ", " << near[k].distance
                    << " m round";
            }
        }
    };
    for (const engine::MeshData& section : track.sections) {
        expectClear(section, Part(section, Track::kVerge), "rock");
        expectClear(section, Part(section, Track::kProps), "a prop");
    }
    expectClear(track.skyline, track.skyline.indices, "a building");

    // The land rises into hills and ranges with no face so steep that it is a wall.
    for (const auto* tiles : {&track.terrain.near, &track.terrain.far}) {
        for (const engine::MeshData& tile : *tiles) {
            for (std::size_t i = 0; i < tile.indices.size(); i += 3) {
                const Vec3 a = tile.positions[tile.indices[i]];
                const Vec3 b = tile.positions[tile.indices[i + 1]];
                const Vec3 c = tile.positions[tile.indices[i + 2]];
                const Vec3 normal = engine::Direction(glm::cross(b - a, c - a));
                ASSERT_GT(std::abs(normal.y), 0.3f) << "a face at " << a.x << ", " << a.y << ", " << a.z;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, EveryTrackScenery, testing::Range(0, game::kTrackCount));

}  // namespace
}  // namespace art
