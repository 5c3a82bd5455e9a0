/*
 * Checks that each track can be raced: its lap length, bends, slopes and clearances, then the
 * places of gates, flags, grid slots and reset points. `Laid` derives path and layout from the
 * description as the game data's index asks, and `Along` turns a position into metres round the
 * lap, which most order checks compare. The last test feeds in faulty descriptions and expects the
 * error to name file and line.
 */
#include "art/tracks/track_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "art/tracks/track.h"
#include "art/tracks/track_description.h"
#include "game/data/rules/map_properties.h"
#include "support/temp_dir.h"

namespace art {
namespace {

constexpr float kCautiousSpeed = 14;  ///< m/s: the first car, driven carefully.
constexpr float kFlagMargin = 0.9f;   ///< Of a flag's seconds, that the drive between flags may take.

/// A track's lap and layout as the race sees them, without the cost of its meshes.
struct Laid {
    explicit Laid(int index)
        : description(ReadTrackDescription(engine::Assets(), fmt::format("track_{}", index))),
          path(description.outline, description.length, description.startShare),
          layout(LayOut(path, description.width, description.road.runoff)),
          table(game::MapProperties::Of(index)) {}

    /// Along the lap from the start line, from 0 up to its length.
    float Along(Vec3 point) const { return path.Near({point.x, point.z}).distance; }

    // Members are initialised in this order, whatever the constructor lists: the path needs the
    // description, and the layout needs both.
    TrackDescription description;
    TrackPath path;
    TrackLayout layout;
    const game::MapProperties& table;
};

class EveryTrack : public testing::TestWithParam<int> {};

TEST_P(EveryTrack, HasALapSizedToItsTimeThatCanBeDriftedRound) {
    const Laid track(GetParam());
    // Metres in one lap at the careful speed: 180 seconds for 3 laps would give 14 * 60 = 840, and
    // about 714 to 966 would pass.
    const float target = kCautiousSpeed * track.table.raceTime / static_cast<float>(track.table.raceLap);
    EXPECT_NEAR(track.path.Length(), target, 0.15f * target);
    EXPECT_THAT(track.layout.width, testing::AllOf(testing::Ge(16), testing::Le(18)));

    const auto& line = track.layout.centreLine;
    for (std::size_t i = 0; i < line.size(); ++i)
        ASSERT_NEAR(glm::distance(line[i], line[(i + 1) % line.size()]), 4, 0.6f) << "at point " << i;

    // Bends no tighter than a car can link, slopes gentle enough not to leave the ground, and no two parts of
    // the lap so close that their barriers meet.
    const float spacing = track.path.Spacing();
    // The barrier offsets of both stretches of road, plus 6 metres between them.
    const float apart = 2 * BarrierOffset(track.description.width, track.description.road.runoff) + 6;
    for (long i = 0; i < track.path.Count(); ++i) {
        const TrackPath::Point& point = track.path.Sample(i);
        ASSERT_LT(std::abs(point.curvature), 1 / 24.0f)
            << "radius at " << static_cast<float>(i) * spacing << " m, " << point.position.x << ", "
            << point.position.z;
        ASSERT_LT(std::abs(track.path.Sample(i + 1).position.y - point.position.y) / spacing, 0.07f)
            << "slope at " << static_cast<float>(i) * spacing << " m";
        // Leaves out 60 metres of road on either side of point i, which are naturally close. With
        // 400 samples 2 metres apart and i = 10, j runs from 40 to 378. Distances are taken from
        // above, so a road crossing over another would fail too.
        for (long j = i + static_cast<long>(60 / spacing);
             j < track.path.Count() - static_cast<long>(60 / spacing) + i; j += 2) {
            const Vec3 other = track.path.Sample(j).position;
            ASSERT_GT(glm::distance(Vec2(point.position.x, point.position.z), Vec2(other.x, other.z)), apart)
                << "between " << static_cast<float>(i) * spacing << " m and "
                << static_cast<float>(j % track.path.Count()) * spacing << " m";
        }
    }
}

TEST_P(EveryTrack, PutsItsMarkersInOrderOnTheRoad) {
    const Laid track(GetParam());
    const TrackLayout& layout = track.layout;
    const float length = track.path.Length();
    const float half = layout.width / 2;
    const auto across = [&](Vec3 point) { return track.path.Near({point.x, point.z}).away; };

    ASSERT_GE(layout.checkpoints.size(), 6U);
    EXPECT_NEAR(track.Along(layout.checkpoints.front().position), 25, 3);
    // The last gate stands on the start line, where `Along` may read just above 0 or just below
    // the full length. The ordering loop leaves it out for the same reason.
    EXPECT_THAT(track.Along(layout.checkpoints.back().position),
                testing::AnyOf(testing::Lt(1), testing::Gt(length - 1)));
    for (std::size_t i = 1; i + 1 < layout.checkpoints.size(); ++i)
        EXPECT_GT(track.Along(layout.checkpoints[i].position),
                  track.Along(layout.checkpoints[i - 1].position));
    for (const Placement& gate : layout.checkpoints) {
        EXPECT_LT(across(gate.position), 0.5f);
        // For unit vectors, 0.95 lets a gate be turned about 18 degrees from the road.
        EXPECT_GT(glm::dot(gate.forward, track.path.At(track.Along(gate.position)).forward), 0.95f);
    }

    // The first car, driven carefully from the grid, reaches each flag in the seconds that the last one gave.
    ASSERT_EQ(layout.flagNodes.size(), 12U);
    // The grid lies behind the line, so a slot read as length - 10 becomes -10, and the first leg
    // includes the run up to the line.
    float from = track.Along(layout.startSlots.front().position) - length;
    for (const Placement& flag : layout.flagNodes) {
        const float at = track.Along(flag.position);
        EXPECT_GT(at, from);
        // With 10 seconds a flag the drive may take 9, so the gap would have to stay under 126
        // metres.
        EXPECT_LT((at - from) / kCautiousSpeed, kFlagMargin * track.table.raceFlagTime);
        EXPECT_LT(across(flag.position), half - 1);
        from = at;
    }

    for (std::size_t i = 0; i < layout.startSlots.size(); ++i) {
        const float behind = length - track.Along(layout.startSlots[i].position);
        EXPECT_THAT(behind, testing::AllOf(testing::Gt(3), testing::Lt(40))) << "slot " << i;
        EXPECT_LT(across(layout.startSlots[i].position), half - 1.5f) << "slot " << i;
        // Slots must run from the front of the grid to the back.
        if (i > 0) {
            EXPECT_GT(behind, length - track.Along(layout.startSlots[i - 1].position));
        }
    }

    for (std::size_t i = 0; i < layout.resetPoints.size(); ++i) {
        const Placement& point = layout.resetPoints[i];
        EXPECT_LT(across(point.position), 0.5f);
        // The remainder pairs the last point with the first, so the gap that closes the lap is
        // measured too.
        const float gap =
            glm::distance(point.position, layout.resetPoints[(i + 1) % layout.resetPoints.size()].position);
        EXPECT_THAT(gap, testing::AllOf(testing::Ge(38), testing::Le(60)));
    }
    for (const Vec3& point : layout.centreLine) {
        EXPECT_TRUE(point.x > layout.world.min.x && point.x < layout.world.max.x &&
                    point.y > layout.world.min.y && point.z > layout.world.min.z &&
                    point.z < layout.world.max.z);
    }
}

TEST_P(EveryTrack, GivesItsOutlineCheaply) {
    const Laid track(GetParam());
    // A second way to the centre line, which must give as many points and start at the same x.
    const std::vector<Vec2> outline = ReadTrackOutline(engine::Assets(), fmt::format("track_{}", GetParam()));
    ASSERT_EQ(outline.size(), track.layout.centreLine.size());
    EXPECT_NEAR(outline.front().x, track.layout.centreLine.front().x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Tracks, EveryTrack, testing::Range(0, game::kTrackCount));

TEST(TrackDescription, NamesTheFileAndLineOfAFault) {
    const test::TempDir overlay;
    std::filesystem::create_directories(overlay.Path() / "tracks");
    const auto write = [&](std::string_view name, std::string_view text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read.
        std::ofstream(overlay.Path() / "tracks" / name) << text;
    };
    const std::string outline = "outline: [[0, 0], [100, 0], [100, 100], [0, 100]]\n";
    write("misspelt.yaml", "bases: [shared/base]\n" + outline + "road:\n  kerbs: \"#FFFFFF\"\n");
    write("narrow.yaml", "bases: [shared/base]\n" + outline + "width: 6\n");
    write("kind.yaml", "bases: [shared/base]\n" + outline + "landmarks:\n  - {kind: castle, at: 10}\n");
    write("shapeless.yaml", "bases: [shared/base]\noutline: [[0, 0], [1, 1]]\n");
    const engine::Assets assets = engine::Assets().OverlaidWith(overlay.Path());

    const std::array cases{
        std::pair{"misspelt", "tracks/misspelt.yaml:4"}, std::pair{"narrow", "tracks/narrow.yaml:3"},
        std::pair{"kind", "tracks/kind.yaml:4"}, std::pair{"shapeless", "tracks/shapeless.yaml:2"}};
    for (const auto& [name, where] : cases) {
        try {
            BuildTrack(assets, name);
            // Not fatal, so the remaining cases still run. An exception of another type is not
            // caught here and fails the test.
            ADD_FAILURE() << name << " was accepted";
        } catch (const engine::DataError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(where));
        }
    }
}

}  // namespace
}  // namespace art
