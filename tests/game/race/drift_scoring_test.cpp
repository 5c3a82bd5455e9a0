/*
 * Checks the drift rules with hand-made values and no running race: when a slide starts or ends,
 * what each frame earns, how points become gold, and how wall hits and the drift angle are found.
 * A `DriftScore` carries the state from one `UpdateScore` call to the next, so the order and
 * number of frames decide the result. A drift first empties the arming gauge, then gathers pending
 * points and fills the combo bar, and is paid into the totals by a frame without drift or by
 * `Settle`. A touched wall discards the pending points instead.
 */
#include "game/race/drift_scoring.h"

#include <gmock/gmock.h>

namespace game::drift {
namespace {

// `Keep` leaves the slide as it was, while `Start` and `Stop` change it. In first gear 19 km/h
// ends a slide and 20.5 can start one, so the limit lies between them; second gear at 19 ends
// nothing.
TEST(DriftDetection, ThresholdsOfSlipSpeedAndGear) {
    struct Row {
        bool wasSliding;
        int gear;
        float slip, kmh;
        bool penalty;
        Slide expected;
    };
    for (const Row& row : {
             Row{false, 3, 0.3f, 60, false, Slide::Start},
             Row{true, 3, 0.3f, 60, false, Slide::Continue},
             Row{false, 3, 0.2f, 60, false, Slide::Keep},  // Exactly 0.2 starts nothing...
             Row{true, 3, 0.2f, 60, false, Slide::Stop},   // ...and ends a slide.
             Row{true, 1, 0.5f, 19, false, Slide::Stop},   // Slow in first gear.
             Row{true, 2, 0.5f, 19, false, Slide::Keep},   // Slow in second: unchanged.
             Row{true, 0, 0.5f, 60, false, Slide::Keep},   // Neutral.
             Row{true, -1, 0.5f, 60, false, Slide::Keep},  // Reverse.
             Row{false, 3, 0.5f, 60, true, Slide::Keep},   // No drift starts under the penalty...
             Row{true, 3, 0.5f, 60, true, Slide::Stop},    // ...and one under way cools down.
             Row{false, 1, 0.21f, 20.5f, false, Slide::Start},
         }) {
        EXPECT_EQ(DetectSlide(row.wasSliding, row.gear, row.slip, row.kmh, row.penalty), row.expected)
            << "gear " << row.gear << " slip " << row.slip << " at " << row.kmh;
    }
}

/// Frames of an armed, sliding drift.
DriftFrame Sliding(float kmh, std::optional<float> angle, std::optional<float> wall = {}) {
    // Without a `wall` argument the distance is empty, so the frame earns no edge points. Arming
    // is part of the score, not of the frame: a test that wants points at once must set `isArmed`
    // itself.
    return {.isDrift = true,
            .isSliding = true,
            .frameSeconds = 1.0f / 60,
            .speedKmh = kmh,
            .angleDegrees = angle,
            .wallDistance = wall};
}

TEST(DriftScoring, AnArmedDriftOfTenFramesCommitsItsPoints) {
    DriftScore score{.isArmed = true, .isSaved = true};
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(UpdateScore(score, Sliding(100, 30)), ScoreStep::Scoring);
    // Each frame at 100 km/h and 30 degrees adds 1 speed point, 0.3 angle points and 2 to the
    // combo bar.
    EXPECT_NEAR(score.pendingSpeed, 10, 1e-4);
    EXPECT_NEAR(score.pendingAngle, 3, 1e-4);
    EXPECT_EQ(score.pendingEdge, 0);
    EXPECT_EQ(score.comboBar, 20);

    EXPECT_EQ(UpdateScore(score, {.isDrift = false}), ScoreStep::Commit);
    EXPECT_NEAR(score.speed, 10, 1e-4);
    EXPECT_NEAR(score.angle, 3, 1e-4);
    EXPECT_NEAR(score.total, 13, 1e-4);
    EXPECT_EQ(score.PendingSum(), 0);
    EXPECT_FALSE(score.isArmed);  // The next drift arms again.
    // The commit disarmed the score, so a second frame without drift pays nothing again.
    EXPECT_EQ(UpdateScore(score, {.isDrift = false}), ScoreStep::Nothing);
}

// Both ends of the angle range count, and inside it a frame earns a hundredth of the angle. Edge
// points fall evenly from 2 at the wall to 0 at 10: a distance of 5 earns 1.
TEST(DriftScoring, AnglesScoreFrom25To50DegreesAndWallsByCloseness) {
    struct Row {
        std::optional<float> angle, wall;
        float angleGain, edgeGain;
    };
    for (const Row& row :
         {Row{25, {}, 0.25f, 0}, Row{50, {}, 0.5f, 0}, Row{24.9f, {}, 0, 0}, Row{50.1f, {}, 0, 0},
          Row{std::nullopt, {}, 0, 0}, Row{40, 0, 0.4f, 2}, Row{40, 5, 0.4f, 1}, Row{40, 10, 0.4f, 0}}) {
        // A fresh score for each row makes the pending points the gain of a single frame.
        DriftScore score{.isArmed = true};
        UpdateScore(score, Sliding(60, row.angle, row.wall));
        EXPECT_NEAR(score.pendingAngle, row.angleGain, 1e-5);
        EXPECT_NEAR(score.pendingEdge, row.edgeGain, 1e-5);
    }
}

TEST(DriftScoring, ArmingTakesOneAndAnEleventhSecondAt60KmhAndKeepsAPartlyDrainedGauge) {
    DriftScore score;
    int frames = 0;
    while (!score.isArmed) {
        EXPECT_EQ(UpdateScore(
                      score, {.isDrift = true, .isSliding = true, .frameSeconds = 1.0f / 60, .speedKmh = 60}),
                  ScoreStep::Arming);
        ++frames;
    }
    // The gauge starts at 1 and loses 0.9 / 60 = 0.015 a frame; 66 frames leave 0.01, so the 67th
    // arms the drift. The gauge is then full again.
    EXPECT_EQ(frames, 67);  // 1 / (1.5 x 0.6) = 1.11 s.
    EXPECT_EQ(score.delaySlider, 1);
    EXPECT_EQ(score.PendingSum(), 0);

    DriftScore partly;
    for (int frame = 0; frame < 30; ++frame)
        UpdateScore(partly, {.isDrift = true, .frameSeconds = 1.0f / 60, .speedKmh = 60});
    const float left = partly.delaySlider;
    // Thirty frames drain 0.45 and leave 0.55, which the end of the drift does not refill.
    EXPECT_NEAR(left, 1 - 30 * 0.9f / 60, 1e-4);
    UpdateScore(partly, {.isDrift = false});  // Never armed: a commit of nothing.
    EXPECT_EQ(partly.total, 0);
    EXPECT_EQ(partly.delaySlider, left);
}

TEST(DriftScoring, TheComboOverflowsOnThe501stFrameAndDrainsBelowZero) {
    DriftScore score{.isArmed = true};
    for (int frame = 0; frame < 500; ++frame) UpdateScore(score, Sliding(60, {}));
    // Two a frame for 500 frames makes 1000. The next frame passes the limit, empties the bar and
    // raises the factor.
    EXPECT_EQ(score.comboBar, 1000);  // Exactly full does not overflow.
    EXPECT_EQ(score.factor, 1);
    UpdateScore(score, Sliding(60, {}));
    EXPECT_EQ(score.comboBar, 0);
    EXPECT_EQ(score.factor, 2);
    EXPECT_TRUE(score.factorRose);

    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(UpdateScore(score, {.isDrift = true, .isSliding = false}), ScoreStep::Draining);
    }
    EXPECT_EQ(score.comboBar, -3);
    // Read before the commit, which empties the pending points. The negative bar has not lowered
    // the factor, so they are still paid twice over.
    const float pending = score.PendingSum();
    UpdateScore(score, {.isDrift = false});
    EXPECT_NEAR(score.total, pending * 2, 1e-3);
}

TEST(DriftScoring, AWallLosesThePendingPointsButNotTheArmedState) {
    DriftScore score{.isArmed = true};
    // Long enough for one overflow, so that the wall has a raised factor to reset.
    for (int frame = 0; frame < 600; ++frame) UpdateScore(score, Sliding(80, 30, 2));
    ASSERT_EQ(score.factor, 2);
    EXPECT_EQ(UpdateScore(score, {.isDrift = true, .isSliding = true, .touchedWall = true}), ScoreStep::Wall);
    EXPECT_EQ(score.PendingSum(), 0);
    EXPECT_EQ(score.factor, 1);
    EXPECT_EQ(score.comboBar, 0);
    EXPECT_TRUE(score.isArmed);
    EXPECT_EQ(score.total, 0);
}

TEST(DriftScoring, TheFinishSettlesTheDriftUnderWayWithItsMultiplier) {
    DriftScore score{.total = 100, .pendingSpeed = 10, .pendingAngle = 4, .pendingEdge = 1, .factor = 3};
    Settle(score);
    // 100 + (10 + 4 + 1) x 3 = 145. The factor goes into the total alone: `speed` gets the plain
    // 10.
    EXPECT_EQ(score.total, 145);
    EXPECT_EQ(score.speed, 10);
    EXPECT_EQ(score.pendingSpeed, 10);  // Left as it was.
}

TEST(DriftGoldTable, FloorsOfTheFactorTimesThePoints) {
    DriftScore race{.speed = 1234.9f, .angle = 301.2f, .edge = 88.0f, .total = 2510.6f};
    const DriftGold lap = GoldFor(race, MapMode::TIME_LAP);
    // A lap race pays 0.02 gold a point, and each part is floored before the sum: 24 + 6 + 1 + 50
    // = 81, where flooring just once at the end would give 82.
    EXPECT_EQ(lap.speed, 24);
    EXPECT_EQ(lap.angle, 6);
    EXPECT_EQ(lap.edge, 1);
    EXPECT_EQ(lap.total, 50);
    EXPECT_EQ(lap.earnings, 81);

    EXPECT_EQ(GoldFor({.total = 49.9f}, MapMode::TIME_LAP).total, 0);
    // The same 40 points would earn 0.8 in a lap race, floored to 0; the flag race pays a higher
    // rate.
    EXPECT_EQ(GoldFor({.total = 40}, MapMode::CAPTURE_FLAG).total, 1);
    EXPECT_EQ(GoldFor(race, MapMode::FREE_RIDE).earnings, 0);
}

TEST(WallSensor, TheLastNearHitWinsAndAMissNeverCounts) {
    const std::array<Vec3, 4> origins{Vec3(-1, 0, 2), Vec3(1, 0, 2), Vec3(-1, 0, -2), Vec3(1, 0, -2)};
    const Vec3 car(0);
    // Near the world's origin a missed ray used to look like a hit at the origin.
    EXPECT_FALSE(ClosestTarget(origins, {}, car));
    // Both hits lie 5 from the car, and the later ray's is returned, as the pair of its origin and
    // the point hit.
    const auto both =
        ClosestTarget(origins, {Vec3(-4, 0, 3), std::nullopt, Vec3(-3, 0, -4), std::nullopt}, car);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->first, origins[2]);
    // Now the rear hit is about 8.5 from the car, so coming later does not help it and the front
    // one stays.
    const auto far =
        ClosestTarget(origins, {Vec3(-4, 0, 3), std::nullopt, Vec3(-6, 0, -6), std::nullopt}, car);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->second, Vec3(-4, 0, 3));
}

TEST(WallSensor, RaysLeaveTheCornersOutwards) {
    // The identity rotation, w first: the car faces along +z with its right side at +x.
    const std::array<Vec3, 4> straight = RayDirections(Quat(1, 0, 0, 0));
    EXPECT_LT(straight[0].x, 0);  // Front left.
    EXPECT_GT(straight[0].z, 0);
    EXPECT_GT(straight[1].x, 0);
    EXPECT_LT(straight[2].x, 0);  // Rear left.
    EXPECT_LT(straight[2].z, 0);
    EXPECT_GT(straight[3].x, 0);
    // The sideways part of a unit vector at 45 degrees to the heading.
    EXPECT_NEAR(straight[1].x, std::sqrt(0.5f), 1e-5);
}

TEST(DriftAngleRule, FromTheVelocityAgainstTheHeading) {
    EXPECT_NEAR(*DriftAngle(Vec3(1, 0, 1), Vec3(0, 0, 1)), 45, 1e-3);
    // A standing car still gets a value, not an empty one, and 90 lies beyond the 50 degrees that
    // earn angle points.
    EXPECT_NEAR(*DriftAngle(Vec3(0), Vec3(0, 0, 1)), 90, 1e-6);  // No motion: scores nothing.
}

}  // namespace
}  // namespace game::drift
