/*
 * Compares two cars' standings by the first rule that tells them apart.
 */
#include "game/race/race_order.h"

namespace game {

int CompareStandings(const RaceStanding& a, const RaceStanding& b) {
    if (a.isFinished != b.isFinished) return a.isFinished ? -1 : 1;
    if (a.isFinished) return (a.position > b.position) - (a.position < b.position);
    // Higher scores come first: 300 against 200 gives 0 - 1 = -1.
    return (a.score < b.score) - (a.score > b.score);
}

}  // namespace game
