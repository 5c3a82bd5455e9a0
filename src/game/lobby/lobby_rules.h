#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "platform/rooms/room_types.h"

namespace game {

/// The room and player properties through which the clients of one room agree.
namespace RoomProtocol {
inline constexpr std::string_view kGameMode = "GAMEMODE";  ///< int: 0 race, 1 drift, 2 chase.
inline constexpr std::string_view kGameInfo = "GAMEINFO";  ///< int: laps, or minutes.
/// string: a salted digest of the room's password; empty for an open room.
inline constexpr std::string_view kPassword = "PASSWORD";
inline constexpr std::string_view kTeamDog = "TEAM_DOG";  ///< int: players of team 0, the chasers.
inline constexpr std::string_view kTeamCat = "TEAM_CAT";  ///< int: players of any other team, the runners.

inline constexpr std::string_view kIsPlayerReady = "isPlayerReady";  ///< bool.
inline constexpr std::string_view kPlayerTeam = "playerTeam";        ///< int: 0 chasers, 1 runners.
/// string: the proof of the password that a joining player typed; the service shows it to the host alone.
inline constexpr std::string_view kJoinPassword = "joinPassword";
}  // namespace RoomProtocol

enum class RoomMode { RACE = 0, DRIFT = 1, CHASE = 2 };

/// Characters of a nickname or a room name; longer text is cut.
inline constexpr std::size_t kMaxNameLength = 24;
inline constexpr int kMinPlayers = 2;
inline constexpr int kMaxPlayers = 4;
inline constexpr int kMinModeValue = 2;  ///< Laps, or minutes.
inline constexpr int kMaxModeValue = 8;

/// The typed name without control characters or surrounding spaces, at most `kMaxNameLength` characters; when
/// nothing is left, `stem` followed by a number from 1 to 9999.
std::string NameOrDefault(std::string_view typed, std::string_view stem, engine::Random& random);

/// Listed in the lobby: open, visible, still on the list and not full.
bool IsJoinable(const platform::RoomInfo& room);

/// Lays a report of the rooms that changed over the rooms known so far: a room that did not change stays.
void UpdateRoomCache(std::map<std::string, platform::RoomInfo>& cache,
                     const std::vector<platform::RoomInfo>& changed);

/// The value that a mode's minus and plus buttons change: laps for a race, minutes otherwise.
int StepModeValue(int value, int step);
/// "3 LAP", "TIME 02:00"; empty for an unknown mode.
std::string ModeValueName(int mode, int value);
/// "3" for laps, "02:00" for minutes.
std::string ModeValueText(int mode, int value);

struct TeamCounts {
    int dogs = 0;  ///< Team 0.
    int cats = 0;  ///< Every other team.
};

/// Over the players that have chosen a team.
TeamCounts CountTeams(const std::vector<platform::RoomPlayer>& players);

/// A newcomer joins the smaller team of the others, the runners on a tie; the first player chases.
int NewcomerTeam(const TeamCounts& counts);

/// Minus always chooses the chasers and plus the runners.
int SteppedTeam(int team, int step);

/// The host may start when every seat is taken by a ready player and, in a chase, both teams have one.
bool CanStart(const std::vector<platform::RoomPlayer>& players, int maxPlayers, int gameMode,
              const TeamCounts& counts);

}  // namespace game
