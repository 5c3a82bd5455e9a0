#pragma once

#include <string>

#include "game/data/car_data.h"
#include "game/data/car_skin_data.h"
#include "game/data/record_table.h"

namespace game {

/// No balance on the account server exceeds this.
inline constexpr int kMaxBalance = 999'999'999;

/// The account's values, as last heard from the server.
struct PlayerData {
    std::string name = "Guest";
    int bestScore = 0;  ///< The sum of the tracks' bests, or the server's value when that is higher.
    int trophy = 0;
    int gold = 0;
    int diamond = 0;
    int star = 0;
    std::string version = "0.1";  ///< Of the application that last built or merged the data.
    int dailyWatch = 0;           ///< Rewarded ads watched today.

    bool operator==(const PlayerData&) const = default;
};

/// Lifetime counters.
struct AchievementData {
    int goldSpend = 0;
    int goldCollect = 0;
    int diamondSpend = 0;
    int diamondCollect = 0;
    int trophyCollect = 0;  ///< Awards, not trophies.
    int starCollect = 0;
    int driftCount = 0;  ///< Completed races whose score reached the server.
    int carCount = 0;    ///< Cars bought.
    int bestScore = 0;

    bool operator==(const AchievementData&) const = default;
};

/// One track's ownership and best score.
struct MapData {
    std::string name;  ///< `MapName` of its index, which is also the text key of its title.
    bool unlocked = false;
    int mode = 0;
    int price = 0;  ///< Gold.
    int bestScore = 0;

    bool operator==(const MapData&) const = default;
};

inline std::string MapName(int mapIndex) { return "track_map_title_" + std::to_string(mapIndex); }

/// All of a player's progress: the unit of the save file and of the cloud copy.
struct AllGameData {
    PlayerData playerData;
    AchievementData achievementData;
    RecordTable<CarData> listSavedCarData;
    RecordTable<CarSkinData> listSavedCarSkinData;
    RecordTable<MapData> listSavedMapData;

    bool operator==(const AllGameData&) const = default;
};

}  // namespace game
