/*
 * Tests the text rules behind the daily tasks without running a game: the stored mission list, the
 * stored date and the countdown, each with the forms it must accept or refuse.
 */
#include "game/menus/daily_tasks.h"

#include <gmock/gmock.h>

namespace game {
namespace {

using namespace std::chrono;

TEST(DailyTaskRules, AMissionListIsSixDifferentMissionNumbers) {
    EXPECT_EQ(ParseMissionList("0/6/11/18/19/26"), (MissionList{0, 6, 11, 18, 19, 26}));
    EXPECT_EQ(MissionListText({29, 3, 0, 14, 7, 21}), "29/3/0/14/7/21");
    // Wrong counts, the number 30 just past the highest mission 29, a negative, stray characters,
    // a repeated mission and an empty field are all refused whole.
    for (const char* bad :
         {"", "0/6/11/18/19", "0/6/11/18/19/26/1", "0/6/11/18/19/30", "0/6/11/18/19/-1", "0/6/11/18/19/x",
          "0/6/11/18/19/ 26", "0/6/11/18/19/26/", "0/0/11/18/19/26", "0//11/18/19/26"}) {
        EXPECT_EQ(ParseMissionList(bad), std::nullopt) << bad;
    }
}

TEST(DailyTaskRules, ADateReadsBackExactlyAndAsTheServerWritesIt) {
    const DailyInstant instant = sys_days{2031y / March / 9} + 23h + 4min + 5s;
    EXPECT_EQ(DateText(instant), "2031-03-09T23:04:05Z");
    EXPECT_EQ(ParseDate("2031-03-09T23:04:05Z"), instant);
    // Cut to seconds because the text holds no fraction; otherwise the round trip could not give
    // the same instant.
    const DailyInstant now = floor<seconds>(system_clock::now());
    EXPECT_EQ(ParseDate(DateText(now)), now);
    // 2031 is no leap year, so 29 February is refused, and so is an offset in place of Z.
    for (const char* bad :
         {"", "2031-03-09", "2031-03-09 23:04:05", "2031-03-09T23:04:05", "2031-02-29T00:00:00Z",
          "2031-13-01T00:00:00Z", "2031-03-09T24:00:00Z", "2031-03-09T23:60:00Z", "2031-03-09T23:04:05+07:00",
          "+031-03-09T23:04:05Z", "3/9/2031 11:04:05 PM"}) {
        EXPECT_EQ(ParseDate(bad), std::nullopt) << bad;
    }
}

TEST(DailyTaskRules, TheCountdownShowsHoursPastADayAndStopsAtZero) {
    EXPECT_EQ(CountdownText(23h + 59min + 59s), "23:59:59");
    EXPECT_EQ(CountdownText(26h + 4min + 9s), "26:04:09");
    EXPECT_EQ(CountdownText(1s), "00:00:01");
    EXPECT_EQ(CountdownText(0s), "00:00:00");
    EXPECT_EQ(CountdownText(-(1h + 5min + 3s)), "00:00:00");
}

}  // namespace
}  // namespace game
