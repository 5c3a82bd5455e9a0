/*
 * Turns a track's figures, or a track and an online room's settings, into the plan a race runs by.
 * `Career` copies the track's own lengths and times, while `Online` scales them by the room's
 * rounds.
 */
#include "game/race/race_plan.h"

#include <algorithm>

namespace game {

RacePlan RacePlan::Career(const MapProperties& track, MapMode mode) {
    switch (mode) {
        case MapMode::CAPTURE_FLAG:
            return {.course = mode,
                    .courseLength = track.raceFlag,
                    .clock = track.raceFlagTime,
                    .goldRate = mode};
        case MapMode::FREE_RIDE:
            return {.course = mode, .clock = 9999, .isClockFrozen = true, .goldRate = mode};
        case MapMode::TIME_LAP: break;
    }
    return {.course = MapMode::TIME_LAP, .courseLength = track.raceLap, .clock = track.raceTime};
}

RacePlan RacePlan::Online(const MapProperties& track, const platform::RoomProperties& room) {
    // A room without a mode counts as 0, which, like any value but 1 and 2, leads to the lap race
    // below.
    const int mode = platform::Property<int>(room, "GAMEMODE").value_or(0);
    const int rounds = std::clamp(platform::Property<int>(room, "GAMEINFO").value_or(kFewestRounds),
                                  kFewestRounds, kMostRounds);
    if (mode == 1 || mode == 2) {
        // Drifting and the chase score on the open track for so many minutes; lasting them out is the win.
        return {.course = MapMode::FREE_RIDE,
                .clock = static_cast<float>(rounds) * 60,
                .completesOnClock = true,
                .isOnline = true};
    }
    // A track of 3 laps in 180 seconds allows 60 a lap, so 5 rounds get 300. Without laps, its
    // whole time counts as one lap's, which avoids dividing by zero.
    const float perLap =
        track.raceLap > 0 ? track.raceTime / static_cast<float>(track.raceLap) : track.raceTime;
    return {.course = MapMode::TIME_LAP,
            .courseLength = rounds,
            .clock = perLap * static_cast<float>(rounds),
            .isOnline = true};
}

}  // namespace game
