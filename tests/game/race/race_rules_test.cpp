/*
 * Checks the calculations behind a race by calling them directly with small literal values,
 * without building a world or a room. Many inputs sit on or beside a boundary, where a changed
 * comparison or rounding shows first. The tests change no shared state, so they can run in any
 * order.
 */
#include <gmock/gmock.h>

#include "engine/core/pixmap.h"
#include "game/race/count_up.h"
#include "game/race/race_order.h"
#include "game/race/race_plan.h"
#include "game/race/race_start.h"
#include "game/race/race_text.h"
#include "game/shell/display_helpers.h"

namespace game {
namespace {

using testing::ElementsAre;

// The inputs keep the rules apart: the car in position 1 has 5 points and the one in position 2
// has 10, so ranking finished cars by score would swap them. Racing cars hold position 0, which
// must not put them in front.
TEST(RaceOrder, FinishedCarsComeFirstByPositionThenRacingCarsByScore) {
    const RaceStanding second{true, 2, 10}, first{true, 1, 5}, racingHigh{false, 0, 900},
        racingLow{false, 0, 3};
    std::vector<RaceStanding> cars{racingLow, second, racingHigh, first};
    std::ranges::sort(cars, [](const auto& a, const auto& b) { return CompareStandings(a, b) < 0; });
    EXPECT_EQ(cars[0].position, 1);
    EXPECT_EQ(cars[1].position, 2);
    EXPECT_EQ(cars[2].score, 900);
    EXPECT_EQ(cars[3].score, 3);
    EXPECT_EQ(CompareStandings(racingLow, racingLow), 0);
}

TEST(RaceStarting, TheHostWaitsForEveryoneOrFiveSecondsAndLateCountdownsAreShorter) {
    EXPECT_TRUE(RaceStart::ShouldStart(0.016f, 1, 1));
    EXPECT_FALSE(RaceStart::ShouldStart(4.99f, 1, 2));
    EXPECT_TRUE(RaceStart::ShouldStart(5, 1, 2));
    // Without a second value the first is already the count. With one, the count is the gap
    // between them: 105 - 100.6 = 4.4, shown as 4.
    EXPECT_EQ(RaceStart::CountdownFrom(5, std::nullopt), 5);
    EXPECT_EQ(RaceStart::CountdownFrom(105, 100.6), 4);  // Received 0.6 s after it was sent.
    EXPECT_EQ(RaceStart::CountdownFrom(105, 106), 0);    // The start has passed already.
}

TEST(RaceClock, MinutesSecondsAndMillisecondsFromTheTables) {
    struct Row {
        float seconds;
        const char *minutes, *secs, *ms;
    };
    // The time is rounded to whole milliseconds before it is split, so 59.9996 carries into a full
    // minute. Times below zero show as zero, and minutes wrap at the hour: 9999 seconds are 166
    // minutes 39 seconds, shown as 46 and 39.
    for (const Row& row :
         {Row{90, "01", "30", "000"}, Row{0, "00", "00", "000"}, Row{-0.3f, "00", "00", "000"},
          Row{61.2345f, "01", "01", "235"}, Row{9999, "46", "39", "000"}, Row{59.9996f, "01", "00", "000"}}) {
        const RaceText::ClockText clock = RaceText::Clock(row.seconds);
        EXPECT_EQ(clock.minutes, row.minutes) << row.seconds;
        EXPECT_EQ(clock.seconds, row.secs) << row.seconds;
        EXPECT_EQ(clock.milliseconds, row.ms) << row.seconds;
    }
}

TEST(RaceTexts, RowsScoresAndTheDriftUnderWay) {
    // The tiny line height keeps the break from moving down, so both texts share one row; 1em then
    // restores the height.
    EXPECT_EQ(RaceText::RankRow("1. night_runner", "8,420"),
              "<align=left>1. night_runner<line-height=0.001><br><align=right>(8,420 DP)<line-height=1em>");
    EXPECT_EQ(RaceText::Thousands(0.9f), "0");
    EXPECT_EQ(RaceText::Thousands(1234567.8f), "1,234,567");
    EXPECT_EQ(RaceText::Thousands(12345.9f), "12,345");
    EXPECT_EQ(RaceText::DriftPoints(41.7f, false), "41 DP");
    EXPECT_EQ(RaceText::DriftPoints(0, true), "<color=red>0 DP</color>");
    EXPECT_EQ(RaceText::Factor(1), "x1");
    EXPECT_EQ(RaceText::Factor(2.5f), "x2.5");
    EXPECT_EQ(RaceText::Gear(-1), "<color=#F05D5D>R</color>");
    // Metres per second become km/h: 24.3 * 3.6 = 87.48, shown as 087. Reversing drops the sign,
    // and gear 0 shows 000 even at 30.
    EXPECT_EQ(RaceText::Speed(3, 24.3f), "087");
    EXPECT_EQ(RaceText::Speed(-1, -5), "018");
    EXPECT_EQ(RaceText::Speed(0, 30), "000");
    EXPECT_EQ(RaceText::Speed(5, 80), "288");
}

TEST(ComboBar, ItsColourChangesAboveEachQuarter) {
    struct Row {
        float bar;
        engine::Color expected;
    };
    // A boundary belongs to the band below it: 750.5 has the top colour, 750 already the next.
    for (const Row& row : {Row{1000, Helper::ToColor("#4BC850")}, Row{750.5f, Helper::ToColor("#4BC850")},
                           Row{750, Helper::ToColor("#FFAF40")}, Row{500, engine::Color{1, 0.64f, 0, 1}},
                           Row{250, Helper::ToColor("#F05D5D")}, Row{-3, Helper::ToColor("#F05D5D")}}) {
        const engine::Color color = RaceText::ComboColor(row.bar);
        EXPECT_EQ(engine::ToPixel(color), engine::ToPixel(row.expected)) << row.bar;
    }
}

TEST(EndPanelCount, CountsUpTowardZeroAndTheTasksByFloors) {
    EXPECT_EQ(CountUp::ValueAt(2510, 0), 0);
    EXPECT_EQ(CountUp::ValueAt(2510, 0.5f), 1255);
    // 7 * 0.99 = 6.93 shows 6, so the final number does not appear early.
    EXPECT_EQ(CountUp::ValueAt(7, 0.99f), 6);
    EXPECT_EQ(CountUp::ValueAt(2510, 1.0f), 2510);
    EXPECT_EQ(CountUp::ValueAt(-40, 0.5f), -20);

    EXPECT_THAT(CountUp::DailyTasks({999, 499, 499, 4999}), ElementsAre());
    // Reaching a target exactly is enough. The task numbers come back in the order of the inputs,
    // not sorted.
    EXPECT_THAT(CountUp::DailyTasks({1000, 500, 500, 5000}), ElementsAre(28, 29, 27, 26));
    EXPECT_THAT(CountUp::DailyTasks({1000, 0, 0, 0}), ElementsAre(28));
    EXPECT_TRUE(CountUp::IsStarLit(2, 3));
    EXPECT_FALSE(CountUp::IsStarLit(3, 3));
}

TEST(RacePlan, AnOnlineRoomSetsTheLapsOrTheMinutesOnTheFirstTrack) {
    const MapProperties& track = MapProperties::Of(0);  // 180 seconds for 2 laps.
    const auto plan = [&](platform::RoomProperties room) { return RacePlan::Online(track, room); };

    const RacePlan race = plan({{"GAMEMODE", 0}, {"GAMEINFO", 5}});
    EXPECT_EQ(race.course, MapMode::TIME_LAP);
    EXPECT_EQ(race.courseLength, 5);
    // 180 / 2 = 90 seconds a lap, times 5 laps.
    EXPECT_FLOAT_EQ(race.clock, 450);
    EXPECT_FALSE(race.completesOnClock);
    EXPECT_TRUE(race.isOnline);

    for (const int mode : {1, 2}) {
        const RacePlan timed = plan({{"GAMEMODE", mode}, {"GAMEINFO", 3}});
        EXPECT_EQ(timed.course, MapMode::FREE_RIDE) << mode;
        // In these two modes GAMEINFO counts minutes, not laps: 3 * 60 = 180.
        EXPECT_FLOAT_EQ(timed.clock, 180) << mode;
        EXPECT_FALSE(timed.isClockFrozen) << mode;
        EXPECT_TRUE(timed.completesOnClock) << mode;
        EXPECT_EQ(timed.goldRate, MapMode::TIME_LAP) << mode;
    }

    // Values that the room should not hold: the nearest choice, or the smallest for a wrong type.
    EXPECT_EQ(plan({{"GAMEINFO", 40}}).courseLength, kMostRounds);
    EXPECT_EQ(plan({{"GAMEINFO", -3}}).courseLength, kFewestRounds);
    // Text is not parsed: "9" has the wrong type and gives the smallest choice, not 9.
    EXPECT_EQ(plan({{"GAMEINFO", std::string("9")}, {"GAMEMODE", 2.0f}}).courseLength, kFewestRounds);
    EXPECT_EQ(plan({}).course, MapMode::TIME_LAP);

    // A career race keeps its track's table, and a free ride never runs out.
    EXPECT_EQ(RacePlan::Career(track, MapMode::TIME_LAP).courseLength, track.raceLap);
    EXPECT_TRUE(RacePlan::Career(track, MapMode::FREE_RIDE).isClockFrozen);
    EXPECT_FALSE(RacePlan::Career(track, MapMode::TIME_LAP).isOnline);
}

}  // namespace
}  // namespace game
