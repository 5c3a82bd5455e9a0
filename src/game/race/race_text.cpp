/*
 * Turns race numbers into display text and colours; the functions keep no state, and the clock
 * returns views into cached tables instead of building strings.
 */
#include "game/race/race_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/shell/display_helpers.h"

namespace game::RaceText {

ClockText Clock(float raceSeconds) {
    // Rounding to milliseconds comes before the split, so the parts agree: 59.9996 seconds becomes
    // 60000 ms and shows 01, 00, 000.
    const auto totalMs = static_cast<long long>(std::llround(static_cast<double>(raceSeconds) * 1000));
    // Minutes wrap after 59, so a full hour shows 00 again.
    const long long minutes = (totalMs / 60000) % 60, seconds = (totalMs / 1000) % 60, ms = totalMs % 1000;
    const auto entry = [](const auto& table, long long index) -> std::string_view {
        return table[static_cast<std::size_t>(std::clamp<long long>(index, 0, table.size() - 1))];
    };
    return {entry(Helper::CacheStrings00To99, minutes), entry(Helper::CacheStrings00To99, seconds),
            entry(Helper::CacheStrings000To999, ms)};
}

std::string Thousands(float points) {
    const auto whole = static_cast<long long>(std::floor(points));
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    // Commas go in from the right, so earlier insertions do not shift later ones: 1234567 becomes
    // 1234,567 and then 1,234,567.
    for (auto at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return whole < 0 ? "-" + digits : digits;
}

std::string RankRow(std::string_view rankAndName, std::string_view score) {
    return fmt::format("<align=left>{}<line-height=0.001><br><align=right>({} DP)<line-height=1em>",
                       rankAndName, score);
}

std::string DriftPoints(float pending, bool isPenalty) {
    const auto points = static_cast<long long>(std::floor(pending));
    return isPenalty ? fmt::format("<color=red>{} DP</color>", points) : fmt::format("{} DP", points);
}

std::string Factor(float factor) { return fmt::format("x{}", factor); }

engine::Color ComboColor(float comboBar) {
    // The limits are exclusive: exactly 750 is still amber.
    if (comboBar > 750) return Helper::ToColor("#4BC850");
    if (comboBar > 500) return Helper::ToColor("#FFAF40");
    if (comboBar > 250) return {1, 0.64f, 0, 1};
    return Helper::ToColor("#F05D5D");
}

std::string Gear(int gear) { return gear < 0 ? "<color=#F05D5D>R</color>" : std::to_string(gear); }

std::string Speed(int gear, float metresPerSecond) {
    if (gear == 0) return "000";
    // Metres per second become km/h, rounded down before the sign is dropped: 27.7 gives 099, and
    // -1 gives 004.
    return fmt::format("{:03}", std::abs(static_cast<long long>(std::floor(metresPerSecond * 3.6f))));
}

}  // namespace game::RaceText
