#pragma once

#include <array>
#include <vector>

// The end panel's arithmetic.
namespace game::CountUp {

inline constexpr float kSeconds = 1;  ///< Each of the five totals counts up for at least this long.

/// What a count to `target` shows `t` seconds in: the whole part, toward zero, and `target` from 1 s on.
int ValueAt(int target, float t);

/// The floors of the race's speed, angle, edge and total points.
struct Totals {
    int speed = 0, angle = 0, edge = 0, total = 0;
};

/// The daily tasks that a race's points fulfil, in the order they are marked.
std::vector<int> DailyTasks(const Totals& totals);

/// The star images' colours: the first `stars` lit.
bool IsStarLit(int index, int stars);

}  // namespace game::CountUp
