/*
 * Decides when the host may start the countdown, and turns a start time into whole seconds.
 */
#include "game/race/race_start.h"

#include <algorithm>
#include <cmath>

namespace game::RaceStart {

bool ShouldStart(float waitedSeconds, int loadedPlayers, int players) {
    return waitedSeconds >= kLongestWait || loadedPlayers == players;
}

double CountdownFrom(double startTime, std::optional<double> now) {
    if (!now) return std::trunc(startTime);
    // A start at 107.8 with the clock at 103.0 leaves 4.8 seconds and counts from 4.
    return std::max(0.0, std::trunc(startTime - *now));
}

}  // namespace game::RaceStart
