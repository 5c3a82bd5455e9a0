#pragma once

#include "game/data/game_setup.h"
#include "game/data/rules/map_properties.h"
#include "platform/rooms/room_types.h"

namespace game {

/// What a race is played by: the course it counts, how long its clock runs and what ends it well.
struct RacePlan {
    MapMode course = MapMode::TIME_LAP;  ///< The course that is shown and counted.
    int courseLength = 0;                ///< Laps or flags.
    float clock = 0;                     ///< Seconds at the start.
    bool isClockFrozen = false;          ///< A free ride's clock never runs out.
    /// The race is completed, and paid, when its clock runs out as well as when its course is done.
    bool completesOnClock = false;
    MapMode goldRate = MapMode::TIME_LAP;  ///< Whose gold factor turns the points into gold.
    bool isOnline = false;                 ///< Pays gold and sets no career best.

    /// A career race of a track in one of its three modes.
    static RacePlan Career(const MapProperties& track, MapMode mode);
    /// An online race on `track`, by the room's "GAMEMODE" (0 race, 1 drift, 2 chase) and "GAMEINFO" (laps in
    /// race mode, minutes otherwise). A missing or wrongly typed value takes the smallest choice, a race of
    /// two laps.
    static RacePlan Online(const MapProperties& track, const platform::RoomProperties& room);
};

inline constexpr int kFewestRounds = 2;
inline constexpr int kMostRounds = 8;

}  // namespace game
