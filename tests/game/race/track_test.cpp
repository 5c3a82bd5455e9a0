// The generated tracks as a race finds them: their markers by name and tag, barriers that hold a car at
// speed, and a lap that a person's reactions can drift round in the first car.
#include "game/race/track.h"

#include <gmock/gmock.h>

#include "art/tracks/track_description.h"
#include "art/tracks/track_layout.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/data/rules/map_properties.h"
#include "game/race/car_controller.h"
#include "game/race/course.h"
#include "game/race/course_markers.h"
#include "game/race/game_manager.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "support/autopilot_race.h"
#include "support/test_game.h"

namespace game {
namespace {

using testing::ElementsAreArray;

// Names both the description that a scene loads and the parameterised test, so a failure on index
// 2 shows up as track_2.
std::string SceneOf(int index) { return fmt::format("track_{}", index); }

// Lists direct children only, in the order the parent gives them, so the comparisons below check
// order as well as names.
std::vector<std::string> NamesOf(const SceneObject& parent) {
    std::vector<std::string> names;
    for (const SceneObject& child : parent.Children()) names.push_back(child.Name());
    return names;
}

// Takes a count, not a last index: ("slot_", 0, 4) gives slot_0 to slot_3.
std::vector<std::string> Numbered(std::string_view prefix, int first, int count) {
    std::vector<std::string> names;
    for (int i = first; i < first + count; ++i) names.push_back(fmt::format("{}{}", prefix, i));
    return names;
}

// Looks at a box collider on the object itself; an object without one gives false.
bool HasTrigger(const SceneObject& object) {
    const auto* box = object.Get<engine::BoxCollider>();
    return box && box->isTrigger;
}

class TrackScene : public testing::TestWithParam<int> {};

TEST_P(TrackScene, HasTheMarkersThatARaceLooksUp) {
    // The doubled braces are fmt escapes, so track 0 loads with {description: track_0}.
    test::TestGame game(
        fmt::format("- prefab: race/track\n  with: {{description: {}}}", SceneOf(GetParam())));

    const std::vector<std::string> gates = NamesOf(game.Object("Checkpoints"));
    ASSERT_GE(gates.size(), 6U);
    // The expected count comes from the scene itself, so this checks that the numbering starts at
    // CP1 and has no gap or swap; the assertion above sets the least number of gates.
    EXPECT_THAT(gates, ElementsAreArray(Numbered("CP", 1, static_cast<int>(gates.size()))));
    std::vector<Checkpoint*> chain;
    for (const std::string& name : gates) chain.push_back(&game.Get<Checkpoint>("Checkpoints/" + name));
    for (std::size_t i = 0; i < chain.size(); ++i) {
        SCOPED_TRACE(gates[i]);
        // The last gate alone is the start and finish, and it closes the ring: with 6 gates, index
        // 5 links to (5 + 1) % 6 = 0, which is CP1.
        EXPECT_EQ(chain[i]->isStartFinish, i + 1 == chain.size());
        EXPECT_EQ(chain[i]->next.Get(), chain[(i + 1) % chain.size()]);
        EXPECT_TRUE(HasTrigger(chain[i]->Object()));
    }

    ASSERT_THAT(NamesOf(game.Object("Flags")), ElementsAreArray(Numbered("SF", 1, 12)));
    // The cast drops any fraction, so a flag time of 7.5 would be expected as 7.
    const int seconds = static_cast<int>(MapProperties::Of(GetParam()).raceFlagTime);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const auto& flag = game.Get<SpawnFlag>(fmt::format("Flags/SF{}", i));
        EXPECT_EQ(flag.isStart, i == 1);
        EXPECT_EQ(flag.incTimer, seconds);
        EXPECT_FALSE(flag.ObjectToSpawn.name.empty());
        // Unlike the gates, the flags form an open chain: SF1 starts it and SF12 must link to
        // nothing.
        if (i < 12) {
            EXPECT_EQ(flag.next.Get(), &game.Get<SpawnFlag>(fmt::format("Flags/SF{}", i + 1)));
        } else {
            EXPECT_FALSE(flag.next);
        }
    }

    const SceneObject& resets = game.Object("ResetPoints");
    EXPECT_GE(std::ranges::distance(resets.Children()), 6);
    for (const SceneObject& point : resets.Children()) EXPECT_EQ(point.tag, "ResetPosition") << point.Name();

    const SceneObject& walls = game.Object("WallTriggers");
    EXPECT_GE(std::ranges::distance(walls.Children()), 20);
    for (const SceneObject& wall : walls.Children()) {
        EXPECT_EQ(wall.tag, "Wall") << wall.Name();
        EXPECT_TRUE(HasTrigger(wall)) << wall.Name();
    }

    EXPECT_THAT(NamesOf(game.Object("StartSlots")), ElementsAreArray(Numbered("slot_", 0, 4)));
}

/// Across the course from its centre line, in metres, positive to the right.
float Offset(test::AutopilotRace& race) {
    const Vec3 at = race.Body().Object().Position();
    const CourseLine::Point point = race.Course().line->At(race.Course().line->Locate(at));
    // The dot product keeps just the sideways part of the gap, so a car 3 m to the left of its
    // nearest point gives -3.
    return glm::dot(at - point.position, point.right);
}

TEST_P(TrackScene, IsDriftedRoundALapByTheAutopilotInTheFirstCar) {
    test::AutopilotRace race(GetParam());
    const MapProperties& table = MapProperties::Of(GetParam());
    // One lap gets an equal share of the race time: 180 seconds over 3 laps would allow 60.
    const float lapSeconds = table.raceTime / static_cast<float>(table.raceLap);
    int touches = 0;
    bool wasTouching = false;
    race.Drive(lapSeconds, [&] {
        const bool isTouching = race.Car().IsTouchWallDelay();
        // Counts the start of each contact, not its length: samples of no, yes, yes, no, yes add
        // up to 2.
        touches += isTouching && !wasTouching;
        wasTouching = isTouching;
        return race.Car().lapCount >= 1;
    });
    const Vec3 at = race.Body().Object().Position();
    EXPECT_GE(race.Car().lapCount, 1) << "stopped at " << at.x << ", " << at.z;
    EXPECT_EQ(touches, 0);
}

TEST(TrackBarrier, HoldsACarDrivenIntoItFlatOutHeadOnOrGlancing) {
    test::AutopilotRace race(0);
    const art::TrackDescription description = art::ReadTrackDescription(engine::Assets(), SceneOf(0));
    const float barrier = art::BarrierOffset(description.width, description.road.runoff);
    const CourseLine& line = *race.Course().line;
    float straight = 0;  // Along the lap, where the road runs straight for a while.
    for (float along = 0; along < line.Length(); along += 4) {
        // Samples the lap every 4 m for the least bend to either side. The strict comparison keeps
        // the earliest of equal points.
        if (std::abs(line.At(along).curvature) < std::abs(line.At(straight).curvature)) straight = along;
    }

    constexpr float kFlatOut = 90;  ///< m/s, faster than any car goes.
    constexpr float kRunUp = 5;  ///< Metres from the barrier's face, so that the road's bends do not matter.
    constexpr float kNoseToMiddle = 2.6f;  ///< Metres, at most, when the car touches.
    for (const float degrees : {90.0f, 40.0f, 12.0f}) {
        for (const float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE(fmt::format("{} degrees, to the {}", degrees, side < 0 ? "left" : "right"));
            const CourseLine::Point point = line.At(straight);
            // Mirrored by side, so that the car heads for the barrier being tested. At 12 degrees
            // it closes on it at 90 × sin 12° ≈ 19 m/s and covers the 5 m run-up in under 0.3 s,
            // well within the 1.5 s hold.
            const Vec3 heading = engine::AngleAxis(side * degrees, engine::kUp) * point.forward;
            const Vec3 start =
                point.position + point.right * (side * (barrier - kRunUp)) + engine::kUp * 0.5f;
            race.Body().Teleport(start, engine::LookRotation(heading));
            race.Body().velocity = heading * kFlatOut;
            // The same body serves all six runs, so the spin left by the last crash has to be
            // cleared along with its position and velocity.
            race.Body().angularVelocity = Vec3(0);
            float furthest = 0;
            race.Hold({.throttle = true}, 1.5f, [&] {
                // Multiplying by side makes outward positive for both barriers: an offset of -9 on
                // the left counts as 9.
                furthest = std::max(furthest, side * Offset(race));
                return false;
            });
            // The upper limit catches a car that went through. The lower one catches a run that
            // proves nothing because the car never touched; the offset is taken at the body's
            // position, which stays short of the face by up to the car's nose.
            EXPECT_LT(furthest, barrier + 1);
            EXPECT_GT(furthest, barrier - kNoseToMiddle) << "it never reached the barrier";
        }
    }
}

// Range leaves out its end, so the indices run from 0 to kTrackCount - 1.
INSTANTIATE_TEST_SUITE_P(Tracks, TrackScene, testing::Range(0, kTrackCount),
                         [](const auto& info) { return SceneOf(info.param); });

}  // namespace
}  // namespace game
