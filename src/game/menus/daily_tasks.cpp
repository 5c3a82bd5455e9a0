/*
 * Turns the day's state into text and back, and marks missions done. The mission list and the
 * start of the day are kept as strings, so each reader checks shape and ranges before it returns a
 * value, and text that fails gives an empty result. The countdown text is for display only.
 * Marking a mission goes through the stored list, which turns a mission number into a slot, and
 * the slot picks the preference that is set.
 */
#include "game/menus/daily_tasks.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "platform/storage/preferences.h"

namespace game {

using namespace std::chrono;

std::string DailyTaskPrefs::MissionDone(int slot) { return fmt::format("{}{}", kMissionDone, slot); }

std::string DailyTaskPrefs::MissionClaimed(int slot) { return fmt::format("{}{}", kMissionClaimed, slot); }

std::string MissionListText(const MissionList& missions) {
    return fmt::format("{}", fmt::join(missions, "/"));
}

std::optional<MissionList> ParseMissionList(std::string_view text) {
    const std::vector<std::string_view> pieces = engine::Split(text, '/');
    if (pieces.size() != DailyMissionCatalog::kSlotCount) return std::nullopt;
    MissionList missions{};
    for (std::size_t s = 0; s < pieces.size(); ++s) {
        // One number outside 0..29 rejects the whole list, because the prize table has no entry
        // for it: "0/6/11/18/19/30" gives nothing.
        const std::optional<int> number = engine::ParseNumber<int>(pieces[s]);
        if (!number || *number < 0 || *number >= DailyMissionCatalog::kMissionCount) return std::nullopt;
        // A mission held twice would pay twice.
        if (std::find(missions.begin(), missions.begin() + long(s), *number) != missions.begin() + long(s))
            return std::nullopt;
        missions[s] = *number;
    }
    return missions;
}

std::string DateText(DailyInstant instant) {
    // Rounding down, not toward zero, keeps the time of day from going negative for an instant
    // before 1970.
    const sys_days day = floor<days>(instant);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{instant - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), time.hours().count(), time.minutes().count(),
                       time.seconds().count());
}

std::optional<DailyInstant> ParseDate(std::string_view text) {
    // Fixed places: "YYYY-MM-DDTHH:MM:SSZ".
    constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool isDigit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !isDigit : text[i] != kShape[i]) return std::nullopt;
    }
    // Relies on the shape check above, which leaves only digits at these places; without it the
    // dereference could meet an empty result.
    const auto field = [&](std::size_t at, std::size_t length) {
        return *engine::ParseNumber<int>(text.substr(at, length));
    };
    const year_month_day date{year{field(0, 4)}, month{unsigned(field(5, 2))}, day{unsigned(field(8, 2))}};
    const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    // The shape admits days that do not exist, such as 2031-02-29, and a second of 60; both are
    // refused here.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

std::string CountdownText(seconds remaining) {
    // hh_mm_ss splits a negative duration into its absolute parts, so five seconds past the end
    // would otherwise read "00:00:05".
    const seconds left = std::max(remaining, seconds{0});
    // Hours are not reduced to a day: 93849 seconds give 26, 4 and 9.
    const hh_mm_ss<seconds> parts{left};
    return fmt::format("{:02}:{:02}:{:02}", parts.hours().count(), parts.minutes().count(),
                       parts.seconds().count());
}

void Helper::SetDailyTaskToCompleted(int index) {
    auto& preferences = engine::World::Current()->services.Get<platform::Preferences>();
    const std::optional<MissionList> missions =
        ParseMissionList(preferences.GetString(DailyTaskPrefs::kTaskNumber));
    if (!missions) return;
    // With the list "0/6/11/18/19/26", mission 18 is found in slot 3, and it is that slot's key
    // that is set to 1.
    const auto slot = std::ranges::find(*missions, index);
    if (slot != missions->end())
        preferences.SetInt(DailyTaskPrefs::MissionDone(int(slot - missions->begin())), 1);
}

}  // namespace game
