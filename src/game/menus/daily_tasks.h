#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The preference keys of the day's missions. A slot is one of the day's six places, 0..5.
namespace DailyTaskPrefs {

/// The start of the current day, as `DateText`.
inline constexpr std::string_view kServerDate = "server_date";
/// The day's six mission numbers in slot order, as `MissionListText`.
inline constexpr std::string_view kTaskNumber = "daily_task_number";
/// With the slot: 1 once its mission is done.
inline constexpr std::string_view kMissionDone = "daily_task_mission_";
/// With the slot: 1 once its trophies are credited.
inline constexpr std::string_view kMissionClaimed = "daily_task_mission_claimed_";
/// 1 once five of the six are done.
inline constexpr std::string_view kComplete = "daily_task_complete";
/// 1 once the bonus is credited.
inline constexpr std::string_view kCompleteClaimed = "daily_task_complete_claimed";
/// The day's bonus kind, a `DailyBonus`.
inline constexpr std::string_view kReward = "daily_task_reward";

std::string MissionDone(int slot);
std::string MissionClaimed(int slot);

}  // namespace DailyTaskPrefs

enum class DailyBonus { GOLD, DIAMOND };

/// The thirty missions. What marks each one is the marker's business: upgrades 0..5, paint 6..10, skin and
/// wheels 11..15, spoiler 16, tune-up groups 17..25 and race points 26..29.
struct DailyMissionCatalog {
    static constexpr int kMissionCount = 30;
    static constexpr int kSlotCount = 6;
    /// Done missions that make the bonus claimable.
    static constexpr int kBonusAfter = 5;
    /// Trophies, by mission number.
    static constexpr std::array<int, kMissionCount> taskPrize{6, 6, 6, 6, 6, 6, 4, 4, 4, 4, 4, 3, 3, 3, 5,
                                                              1, 2, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 2, 4, 4};
    /// The set of a first start.
    static constexpr std::array<int, kSlotCount> kFirstDay{0, 6, 11, 18, 19, 26};
    /// The bonus ranges, both ends included.
    static constexpr int kGoldBonusLow = 1000, kGoldBonusHigh = 3000;
    static constexpr int kDiamondBonusLow = 1, kDiamondBonusHigh = 10;
};

using MissionList = std::array<int, DailyMissionCatalog::kSlotCount>;

/// Six different mission numbers joined by "/".
std::string MissionListText(const MissionList& missions);
/// Empty unless the text is exactly six different mission numbers joined by "/".
std::optional<MissionList> ParseMissionList(std::string_view text);

/// An instant, whole seconds since the epoch in UTC, whatever the device's time zone.
using DailyInstant = std::chrono::sys_seconds;

/// "2031-03-09T00:00:00Z", the form in which the server tells its time.
std::string DateText(DailyInstant instant);
/// Reads exactly what `DateText` writes; empty for anything else.
std::optional<DailyInstant> ParseDate(std::string_view text);

/// The time left of the day, as hours, minutes and seconds ("26:04:09" when the day is longer than a day
/// from here); "00:00:00" once it has run out.
std::string CountdownText(std::chrono::seconds remaining);

namespace Helper {

/// Marks mission `index` done if it is one of the day's six. Callable from any scene; an unreadable list of
/// the day marks nothing.
void SetDailyTaskToCompleted(int index);

}  // namespace Helper
}  // namespace game
