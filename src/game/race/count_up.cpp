/*
 * Works out what the end panel shows: the value of a running count at a given moment, the daily
 * tasks earned by four point totals, and which stars are lit. These are pure functions with no
 * shared state.
 */
#include "game/race/count_up.h"

#include <cmath>

namespace game::CountUp {

int ValueAt(int target, float t) {
    if (t >= kSeconds) return target;
    // Multiplies as float and cuts off the fraction: a target of 7 at 0.5 s gives 3.5 and shows 3.
    return static_cast<int>(std::trunc(static_cast<float>(target) * (t / kSeconds)));
}

std::vector<int> DailyTasks(const Totals& totals) {
    // Mission numbers of the daily-task catalogue.
    constexpr int kTotalAbove4999 = 26, kEdgeAbove499 = 27, kSpeedAbove999 = 28, kAngleAbove499 = 29;
    std::vector<int> tasks;
    if (totals.speed > 999) tasks.push_back(kSpeedAbove999);
    if (totals.angle > 499) tasks.push_back(kAngleAbove499);
    if (totals.edge > 499) tasks.push_back(kEdgeAbove499);
    if (totals.total > 4999) tasks.push_back(kTotalAbove4999);
    return tasks;
}

bool IsStarLit(int index, int stars) { return index < stars; }

}  // namespace game::CountUp
