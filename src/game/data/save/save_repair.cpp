/*
 * Brings loaded or merged progress into a state that the rest of the game can work with, one value
 * at a time. Numbers are checked against `kRanges` by field name, and other texts as colours. What
 * happens to a bad value depends on where it sits: in a record that `fresh` also has, it is
 * replaced by the fresh value; in a player's or achievement amount, it is clamped; in a record
 * that `fresh` lacks, it costs the whole record. Each of these changes is logged.
 */
#include "game/data/save/save_repair.h"

#include <algorithm>
#include <array>

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/data/record_fields.h"

namespace game {
namespace {

constexpr std::size_t kLongestRecordName = 64;
constexpr std::size_t kLongestPlayerName = 256;

// Both bounds are included. Rows are found by field name alone, so fields of the same name in
// different record types share one range.
struct Range {
    std::string_view field;
    double least = 0;
    double most = 0;
};

/// For every number without a row below: prices, scores, modes and flags.
constexpr Range kAnyAmount{"", 0, kMaxBalance};

// Physical values have room beyond anything the tune-up screen offers: the aim is a car that can be
// simulated. The lowest `def` values still leave something positive after five upgrades.
constexpr auto kRanges = std::to_array<Range>({
    {"mass", 200, 20'000},
    {"defMass", 500, 20'000},
    {"centerOfMassPosition", 0, 1},
    {"centerOfMassHeightOffset", -1, 1},
    {"maxSpeedForward", 1, 300},
    {"defMaxSpeedForward", 3, 250},
    {"maxSpeedReverse", 1, 300},
    {"defMaxSpeedReverse", 1, 250},
    {"tireFriction", 0.1, 5},
    {"antiRoll", 0, 100'000},
    {"maxSteerAngle", 1, 70},
    {"aeroDrag", 0, 10},
    {"aeroDownforce", 0, 10},
    {"rollingResistance", 0, 1},
    {"maxDriveForce", 100, 100'000},
    {"defMaxDriveForce", 100, 50'000},
    {"maxDriveSlip", 0.1, 100},
    {"defMaxDriveSlip", 0.1, 90},
    {"driveForceToMaxSlip", 50, 100'000},
    {"defDriveForceToMaxSlip", 100, 100'000},
    {"forceCurveShape", 0, 1},
    {"maxBrakeForce", 100, 100'000},
    {"defMaxBrakeForce", 100, 50'000},
    {"brakeForceToMaxSlip", 50, 100'000},
    {"maxBrakeSlip", 0.1, 100},
    {"defMaxBrakeSlip", 0.1, 90},
    {"maxHandbrakeSlip", 0.1, 100},
    {"defMaxHandbrakeSlip", 0.1, 90},
    {"maxBrakeRatio", 0, 1},
    {"maxHandbrakeRatio", 0, 1},
    {"driveBalance", 0, 1},
    {"brakeBalance", 0, 1},
    {"tireFrictionBalance", 0, 1},
    {"aeroBalance", 0, 1},
    {"handlingBias", 0, 1},
    {"tractionControlRatio", 0, 1},
    {"brakeAssistRatio", 0, 1},
    {"steeringLimitRatio", 0, 1},
    {"steeringAssistRatio", 0, 1},
    {"suspensionFrontDistance", 0.05, 1},
    {"suspensionBackDistance", 0.05, 1},
    {"suspensionFrontSpring", 500, 500'000},
    {"suspensionBackSpring", 500, 500'000},
    {"defSuspensionSpring", 25'000, 500'000},
    {"suspensionFrontDamper", 50, 50'000},
    {"suspensionBackDamper", 50, 50'000},
    {"defSuspensionDamper", 2'500, 50'000},
    {"tireFrontOffset", -0.5, 0.5},
    {"tireRearOffset", -0.5, 0.5},
    {"tireFrontCamber", -45, 45},
    {"tireRearCamber", -45, 45},
    {"suspensionLevel", 0, kMaxUpgradeLevel},
    {"engineLevel", 0, kMaxUpgradeLevel},
    {"accelerationLevel", 0, kMaxUpgradeLevel},
    {"handlingLevel", 0, kMaxUpgradeLevel},
    {"chassisLevel", 0, kMaxUpgradeLevel},
    {"brakeLevel", 0, kMaxUpgradeLevel},

    {"bodyColorGlossy", 0, 1},
    {"windowColorTint", 0, 1},
    {"rimColorGlossy", 0, 1},
    {"caliperColorGlossy", 0, 1},
    {"lampShadeColorTint", 0, 1},
    {"wheelTireHeight", 0.01, 0.5},
    {"wheelRimDiameter", kSmallestRimInches, kLargestRimInches},
    {"wheelCaliperScale", 0.01, 10},
    {"wheelRimIndex", 0, kRimDesignCount - 1},
    {"vinylSlotIndex", 0, kImageSlotCount - 1},
    {"liverySlotIndex", 0, kImageSlotCount - 1},
    {"useNeonLight", 0, 1},
    {"useNeonFade", 0, 1},
    {"spoilerIndex", 0, kSpoilerDesignCount - 1},
});

/// A NaN lies in no range.
bool IsUsable(std::string_view field, double value) {
    // A field without a row falls back to `kAnyAmount` without any notice. A new field that may be
    // negative, or needs a tighter limit, must therefore get a row with exactly its name;
    // otherwise a value of -5 would count as unusable.
    const auto* const found = std::ranges::find(kRanges, field, &Range::field);
    const Range& range = found == kRanges.end() ? kAnyAmount : *found;
    return value >= range.least && value <= range.most;
}

/// Besides its name, the only texts of a table's record are colours.
bool IsUsable(std::string_view field, const std::string& text) {
    // The name is let through here because callers compare it with the key or the fresh name
    // themselves.
    return field == "name" || engine::Color::FromHex(text).has_value();
}

/// Record names become part of the names of image files.
bool IsPlainName(std::string_view name) {
    // Dots, slashes and spaces are absent, so "car_01" passes and "car 01" does not.
    constexpr std::string_view kPlain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    return !name.empty() && name.size() <= kLongestRecordName &&
           name.find_first_not_of(kPlain) == std::string_view::npos;
}

// Used for records that have no fresh counterpart. With nothing to take replacements from, a
// single bad field condemns the record.
template <class Record>
bool IsSound(const std::string& key, const Record& record) {
    bool sound = IsPlainName(key) && record.name == key;
    ForEachField(record, [&](std::string_view field, const auto& value) { sound &= IsUsable(field, value); });
    return sound;
}

void LogRepair(std::string_view record, std::string_view field) {
    engine::LogWarning("Saved progress: the {} of {} was unusable and has been replaced", field, record);
}

template <class Record>
Record RepairedRecord(Record record, const Record& fresh) {
    // The log quotes the fresh name, not the unchecked text from the save.
    if (record.name != fresh.name) LogRepair(fresh.name, "name");
    record.name = fresh.name;
    for (const auto& field : FieldsOf<Record>()) {
        // `field.member` is a variant of member pointers, and `std::visit` calls this with the one
        // it holds. The same pointer then reads the saved record and the fresh one. A saved `mass`
        // of 100 lies below 200 and becomes the fresh car's mass, not 200.
        const auto repair = [&](auto member) {
            if (IsUsable(field.name, record.*member)) return;
            LogRepair(fresh.name, field.name);
            record.*member = fresh.*member;
        };
        std::visit(repair, field.member);
    }
    return record;
}

// With saved A and X and fresh A and B, A is repaired, X stays if it is sound, and B is added and
// counted in the log.
template <class Record>
RecordTable<Record> RepairedTable(const RecordTable<Record>& saved, const RecordTable<Record>& fresh) {
    RecordTable<Record> table;
    for (const auto& [key, record] : saved) {
        if (const Record* original = fresh.Find(key)) {
            table.Add(key, RepairedRecord(record, *original));
        } else if (IsSound(key, record)) {
            table.Add(key, record);
        } else {
            engine::LogWarning("Saved progress: an unknown and unusable record has been dropped");
        }
    }
    // Taken between the two loops, so that the difference below counts only the records added from
    // `fresh`.
    const std::size_t kept = table.size();
    for (const auto& [key, record] : fresh) {
        if (!table.Find(key)) table.Add(key, record);
    }
    if (table.size() > kept) engine::LogInfo("Saved progress: added {} missing records", table.size() - kept);
    return table;
}

// Touches `int` fields only, so texts such as the version stay as they are. An amount of -5
// becomes 0 and one above `kMaxBalance` becomes `kMaxBalance`, which leaves a player with too
// large a balance the most that is allowed, not a fresh start.
template <class Record>
void ClampAmounts(Record& record) {
    ForEachField(record, []<class T>(std::string_view field, T& value) {
        if constexpr (std::is_same_v<T, int>) {
            if (!IsUsable(field, value)) LogRepair("the player", field);
            value = std::clamp(value, 0, kMaxBalance);
        }
    });
}

// The limit is in bytes: 256 of them hold 64 characters of four bytes each. Malformed UTF-8 is
// caught by decoding and encoding again, which must give back the same bytes. Characters below the
// space, line breaks and tabs among them, are refused; an empty name is accepted.
bool IsPlayerName(std::string_view name) {
    const std::u32string characters = engine::DecodeUtf8(name);
    return name.size() <= kLongestPlayerName && engine::EncodeUtf8(characters) == name &&
           std::ranges::none_of(characters, [](char32_t c) { return c < U' '; });
}

}  // namespace

AllGameData Repaired(AllGameData data, const AllGameData& fresh) {
    if (!IsPlayerName(data.playerData.name)) {
        LogRepair("the player", "name");
        data.playerData.name = fresh.playerData.name;
    }
    ClampAmounts(data.playerData);
    ClampAmounts(data.achievementData);
    data.listSavedCarData = RepairedTable(data.listSavedCarData, fresh.listSavedCarData);
    data.listSavedCarSkinData = RepairedTable(data.listSavedCarSkinData, fresh.listSavedCarSkinData);
    data.listSavedMapData = RepairedTable(data.listSavedMapData, fresh.listSavedMapData);
    return data;
}

}  // namespace game
