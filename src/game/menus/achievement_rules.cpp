/*
 * Defines which value each badge watches, the threshold that completes it, and how progress is
 * worded. Each table entry pairs a plain function with a number, so a caller can evaluate any
 * badge without knowing where its value comes from.
 */
#include "game/menus/achievement_rules.h"

#include <fmt/format.h>

#include "game/data/rules/rounding.h"

namespace game {
namespace {

// The member is a template argument, so each counter yields an ordinary function that fits
// `Badge::value`; a lambda capturing the member could not convert to that pointer.
template <int AchievementData::*counter>
int Counter(const AchievementData& counters, int /*totalStars*/) {
    return counters.*counter;
}

int Stars(const AchievementData& /*counters*/, int totalStars) { return totalStars; }

}  // namespace

// The achievement panel pairs entry k with its row k, so reordering entries moves badges to other
// rows.
const std::array<Badge, 18> kBadges{{
    {Counter<&AchievementData::goldSpend>, 250000},
    {Counter<&AchievementData::goldSpend>, 1000000},
    {Counter<&AchievementData::goldCollect>, 250000},
    {Counter<&AchievementData::goldCollect>, 1000000},
    {Counter<&AchievementData::driftCount>, 250},
    {Counter<&AchievementData::driftCount>, 1000},
    {Counter<&AchievementData::bestScore>, 250000},
    {Counter<&AchievementData::bestScore>, 1000000},
    {Counter<&AchievementData::trophyCollect>, 50},
    {Counter<&AchievementData::trophyCollect>, 250},
    {Counter<&AchievementData::carCount>, 5},
    {Counter<&AchievementData::carCount>, 19},
    {Counter<&AchievementData::diamondSpend>, 250},
    {Counter<&AchievementData::diamondSpend>, 1000},
    {Counter<&AchievementData::diamondCollect>, 250},
    {Counter<&AchievementData::diamondCollect>, 1000},
    {Stars, 10},
    {Stars, 50},
}};

std::string ProgressText(int value, int threshold) {
    // Converted before dividing, since integer division would give 0 below the threshold. 125 of
    // 1000 gives 12.5 and reads "12%"; 500 of 250 reads "200%", as nothing caps it. The threshold
    // must not be 0.
    const float percent = static_cast<float>(value) / static_cast<float>(threshold) * 100.0f;
    // A plain number: a rounded -0.4 must not read "-0".
    return fmt::format("{}%", static_cast<int>(Round(percent)));
}

}  // namespace game
