#pragma once

#include <array>
#include <string>

#include "game/data/all_game_data.h"

namespace game {

/// A badge: the lifetime value that it watches, and the value that completes it.
struct Badge {
    int (*value)(const AchievementData& counters, int totalStars);
    int threshold;
};

/// In badge order, two for each value: gold spent and collected, races, best score, trophy awards, cars
/// bought, diamonds spent and collected, stars.
extern const std::array<Badge, 18> kBadges;

/// A locked badge's progress as the player reads it: `value` of `threshold` in whole percent, halves to the
/// even neighbour, in single precision. One gold short of 250000 reads "100%" while still locked.
std::string ProgressText(int value, int threshold);

}  // namespace game
