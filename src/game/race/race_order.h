#pragma once

#include <string>

namespace game {

/// What ranks a car: finished cars by their finishing position, then racing cars by score.
struct RaceStanding {
    bool isFinished = false;
    int position = 0;  ///< From 1; meaningful once finished.
    float score = 0;
};

/// Below 0 when `a` comes first, above 0 when `b` does, 0 when neither has to.
int CompareStandings(const RaceStanding& a, const RaceStanding& b);

}  // namespace game
