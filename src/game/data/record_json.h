#pragma once

#include <nlohmann/json.hpp>

#include "game/data/record_fields.h"

namespace game {

template <class T>
concept SavedRecord = std::same_as<T, PlayerData> || std::same_as<T, AchievementData> ||
    std::same_as<T, MapData> || std::same_as<T, CarData> || std::same_as<T, CarSkinData>;

/// Every field must be there.
template <SavedRecord Record>
void from_json(const nlohmann::json& json, Record& record) {
    ForEachField(record, [&](std::string_view name, auto& value) { json.at(name).get_to(value); });
}

template <SavedRecord Record>
void to_json(nlohmann::json& json, const Record& record) {
    ForEachField(record, [&](std::string_view name, const auto& value) { json[name] = value; });
}

}  // namespace game
