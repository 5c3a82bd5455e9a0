#pragma once

#include <string_view>

#include "game/data/all_game_data.h"

/// The names of the classes and members in a save, apart from the records' own fields.
namespace game::save_names {

template <class Record>
inline constexpr std::string_view kClass{};
template <>
inline constexpr std::string_view kClass<AllGameData> = "AllGameData";
template <>
inline constexpr std::string_view kClass<PlayerData> = "PlayerData";
template <>
inline constexpr std::string_view kClass<AchievementData> = "AchievementData";
template <>
inline constexpr std::string_view kClass<CarData> = "CarData";
template <>
inline constexpr std::string_view kClass<CarSkinData> = "CarSkinData";
template <>
inline constexpr std::string_view kClass<MapData> = "MapData";

// Generic classes, whose full names go on with their arguments in brackets.
inline constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view kPair = "System.Collections.Generic.KeyValuePair`2";
inline constexpr std::string_view kComparer = "System.Collections.Generic.GenericEqualityComparer`1";

inline constexpr std::string_view kPairs = "KeyValuePairs";
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kValue = "value";

/// Calls `visit(name, member)` for each member of an `AllGameData`, which may be const.
template <class Data, class Visit>
void ForEachRootMember(Data& data, const Visit& visit) {
    visit("playerData", data.playerData);
    visit("achievementData", data.achievementData);
    visit("listSavedCarData", data.listSavedCarData);
    visit("listSavedCarSkinData", data.listSavedCarSkinData);
    visit("listSavedMapData", data.listSavedMapData);
}

}  // namespace game::save_names
