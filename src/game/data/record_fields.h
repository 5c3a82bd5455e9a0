#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "game/data/all_game_data.h"

namespace game {

template <class Record>
struct RecordField {
    using Member = std::variant<bool Record::*, int Record::*, float Record::*, std::string Record::*>;

    constexpr RecordField(std::string_view name, Member member) : name(name), member(member) {}

    std::string_view name;
    Member member;
};

/// A record's fields in their saved order. The one list drives both the JSON tables and the save file.
template <class Record>
std::span<const RecordField<Record>> FieldsOf();

template <>
std::span<const RecordField<PlayerData>> FieldsOf<PlayerData>();
template <>
std::span<const RecordField<AchievementData>> FieldsOf<AchievementData>();
template <>
std::span<const RecordField<MapData>> FieldsOf<MapData>();
template <>
std::span<const RecordField<CarData>> FieldsOf<CarData>();
template <>
std::span<const RecordField<CarSkinData>> FieldsOf<CarSkinData>();

/// Calls `visit(name, value)` for each field of a record, which may be const.
template <class Record, class Visit>
void ForEachField(Record& record, const Visit& visit) {
    for (const auto& field : FieldsOf<std::remove_const_t<Record>>()) {
        std::visit([&](auto member) { visit(field.name, record.*member); }, field.member);
    }
}

}  // namespace game
