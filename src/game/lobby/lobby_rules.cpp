/*
 * Holds the lobby's decisions as free functions that keep no state of their own: names are cleaned
 * and bounded, room reports are merged into a cache, and teams and readiness are counted. The
 * caller passes in the room data, the counts and the random source. CountTeams feeds both
 * NewcomerTeam and CanStart, so inactive or undecided players must be left out there.
 */
#include "game/lobby/lobby_rules.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {
namespace {

constexpr int kMaxDefaultNumber = 9999;

// UTF-8 bytes of the form 10xxxxxx continue a character, so counting the other bytes counts
// characters.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// The first `characters` characters of UTF-8 text.
std::string_view Bounded(std::string_view text, std::size_t characters) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        // The cut falls on the lead byte of the first character too many, so no character is
        // split: with a limit of 2, "aéb" is cut at byte 3 and gives "aé".
        if (count++ == characters) return text.substr(0, i);
    }
    return text;
}

std::string Printable(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, which keeps multi-byte characters whole.
        if (byte >= 0x20 && byte != 0x7F) kept.push_back(c);
    }
    const auto first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return kept.substr(first, kept.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string NameOrDefault(std::string_view typed, std::string_view stem, engine::Random& random) {
    // Bounded returns a view into Printable's temporary, which lives only to the end of this
    // statement, so the copy into name has to be made here.
    std::string name(Bounded(Printable(typed), kMaxNameLength));
    // A cut may leave a space at the end.
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!name.empty()) return name;
    return fmt::format("{}{}", stem, 1 + random.Index(kMaxDefaultNumber));
}

bool IsJoinable(const platform::RoomInfo& room) {
    return room.isOpen && room.isVisible && !room.removedFromList && room.playerCount != room.maxPlayers;
}

void UpdateRoomCache(std::map<std::string, platform::RoomInfo>& cache,
                     const std::vector<platform::RoomInfo>& changed) {
    for (const platform::RoomInfo& room : changed) {
        if (IsJoinable(room)) {
            cache.insert_or_assign(room.name, room);
        } else {
            // Erasing a name that was not cached does nothing, so a report may mention rooms never
            // seen as joinable.
            cache.erase(room.name);
        }
    }
}

int StepModeValue(int value, int step) { return std::clamp(value + step, kMinModeValue, kMaxModeValue); }

std::string ModeValueText(int mode, int value) {
    if (mode == static_cast<int>(RoomMode::RACE)) return fmt::format("{}", value);
    return fmt::format("{:02}:00", value);
}

std::string ModeValueName(int mode, int value) {
    switch (static_cast<RoomMode>(mode)) {
        case RoomMode::RACE: return fmt::format("{} LAP", value);
        case RoomMode::DRIFT:
        case RoomMode::CHASE: return fmt::format("TIME {:02}:00", value);
    }
    // Reached for a number outside the enum, such as the -1 that stands for a missing mode.
    return {};
}

TeamCounts CountTeams(const std::vector<platform::RoomPlayer>& players) {
    TeamCounts counts;
    for (const platform::RoomPlayer& player : players) {
        if (player.isInactive) continue;
        const auto team = platform::Property<int>(player.properties, RoomProtocol::kPlayerTeam);
        if (!team) continue;
        ++(*team == 0 ? counts.dogs : counts.cats);
    }
    return counts;
}

int NewcomerTeam(const TeamCounts& counts) {
    if (counts.dogs + counts.cats == 0) return 0;  // The first one chases.
    // With 2 dogs and 1 cat the newcomer gets team 1; with 0 dogs and 1 cat, team 0.
    return counts.dogs >= counts.cats ? 1 : 0;
}

int SteppedTeam(int team, int step) { return team + step > 0 ? 1 : 0; }

bool CanStart(const std::vector<platform::RoomPlayer>& players, int maxPlayers, int gameMode,
              const TeamCounts& counts) {
    const auto ready = std::ranges::count_if(players, [](const platform::RoomPlayer& player) {
        return !player.isInactive &&
               platform::Property<bool>(player.properties, RoomProtocol::kIsPlayerReady).value_or(false);
    });
    // Without the lower bound, a size of 0 would match zero ready players. In a room for 4, three
    // ready players are not enough.
    if (maxPlayers < 1 || ready != maxPlayers) return false;
    if (gameMode == static_cast<int>(RoomMode::CHASE)) return counts.dogs >= 1 && counts.cats >= 1;
    return true;
}

}  // namespace game
