// The lobby's plain rules: names, the room list, the mode values, the chase teams and the start rule.
#include "game/lobby/lobby_rules.h"

#include <gmock/gmock.h>

namespace game {
namespace {

using platform::RoomInfo;
using platform::RoomPlayer;
using testing::MatchesRegex;
namespace P = RoomProtocol;

// The generator has a fixed seed, yet the blank cases below match a pattern instead of one number,
// so the test does not depend on which number the seed gives.
TEST(LobbyNames, AreTrimmedBoundedAndDefaultToTheStemAndANumber) {
    engine::Random random(7);
    struct Case {
        std::string typed;
        std::string expected;
    };
    // In the last row the text is 27 characters long. Cutting it to 24 leaves 23 letters and one
    // space, so the expected 23 letters need a trim after the cut as well as before it.
    const Case cases[] = {
        {"  Night Runner ", "Night Runner"},
        {"a\tb\nc\x7F", "abc"},
        {"<color=red>x</color>", "<color=red>x</color>"},  // Drawn literally, never read.
        {std::string(30, 'w'), std::string(24, 'w')},
        {std::string(23, 'w') + "   x", std::string(23, 'w')},
    };
    for (const Case& c : cases) EXPECT_EQ(NameOrDefault(c.typed, "Player ", random), c.expected) << c.typed;

    // Cut after 24 characters, never inside one: each of these is two bytes.
    std::string accents;
    // Thirty characters make 60 bytes. The limit counts characters, so 24 of them are kept, which
    // is the 48 bytes taken by substr below.
    for (int i = 0; i < 30; ++i) accents += "\xC3\xA9";
    EXPECT_EQ(NameOrDefault(accents, "Player ", random), accents.substr(0, 48));

    // Spaces, tabs and newlines alone count as blank. The prefix brings its own trailing space,
    // and the number runs from 1 to 9999 without a leading zero.
    for (const std::string blank : {"", "   ", "\n\t"}) {
        EXPECT_THAT(NameOrDefault(blank, "Player ", random), MatchesRegex("Player [1-9][0-9]{0,3}"));
        EXPECT_THAT(NameOrDefault(blank, "Room ", random), MatchesRegex("Room [1-9][0-9]{0,3}"));
    }
}

TEST(LobbyRoomList, KeepsUnchangedRoomsAndDropsFullClosedHiddenAndRemovedOnes) {
    std::map<std::string, RoomInfo> cache;
    const auto room = [](std::string name, int players, int max = 4) {
        return RoomInfo{.name = std::move(name), .playerCount = players, .maxPlayers = max};
    };
    // All five rooms are open, visible and below four players, so each must be cached. Without
    // this baseline the later drops would prove nothing.
    UpdateRoomCache(
        cache, {room("stays", 1), room("fills", 1), room("closes", 2), room("hides", 1), room("goes", 1)});
    ASSERT_EQ(cache.size(), 5u);

    RoomInfo closed = room("closes", 2);
    closed.isOpen = false;
    RoomInfo hidden = room("hides", 1);
    hidden.isVisible = false;
    RoomInfo removed = room("goes", 0);
    removed.removedFromList = true;
    // This report leaves out "stays", and being absent must not remove a room. "fills" goes
    // because it now has 4 of 4 players.
    UpdateRoomCache(cache, {room("fills", 4), closed, hidden, removed, room("new", 1, 2)});

    // A std::map iterates in key order, so "new" comes before "stays" although it was added later.
    EXPECT_THAT(cache, testing::ElementsAre(testing::Key("new"), testing::Key("stays")));
    UpdateRoomCache(cache, {room("stays", 3)});
    EXPECT_EQ(cache.at("stays").playerCount, 3);
}

TEST(LobbyModes, ValuesStayWithinTwoToEightAndShowAsLapsOrMinutes) {
    int laps = 3;
    // The steps go 3 to 2, then stay at 2 twice: the lower bound clamps and does not wrap round to
    // 8.
    for (int i = 0; i < 3; ++i) laps = StepModeValue(laps, -1);
    EXPECT_EQ(laps, 2);
    EXPECT_EQ(StepModeValue(8, +1), 8);
    EXPECT_EQ(StepModeValue(5, +1), 6);

    EXPECT_EQ(ModeValueText(0, 3), "3");
    EXPECT_EQ(ModeValueText(1, 2), "02:00");
    EXPECT_EQ(ModeValueName(0, 3), "3 LAP");
    EXPECT_EQ(ModeValueName(2, 8), "TIME 08:00");
    // A mode outside the known ones gives an empty name, whatever the value is.
    EXPECT_EQ(ModeValueName(7, 3), "");
}

// An empty optional leaves the property out altogether, which differs from storing false or team
// 0.
RoomPlayer Player(int actor, std::optional<bool> ready, std::optional<int> team = std::nullopt) {
    RoomPlayer player{.actorNumber = actor};
    // The condition asks whether a value was given, not whether it is true, so Player(2, false)
    // does store a false flag.
    if (ready) player.properties[std::string(P::kIsPlayerReady)] = *ready;
    if (team) player.properties[std::string(P::kPlayerTeam)] = *team;
    return player;
}

TEST(LobbyTeams, ANewcomerJoinsTheSmallerTeamAndTheButtonsChooseOneSide) {
    EXPECT_EQ(NewcomerTeam({.dogs = 0, .cats = 0}), 0);  // The first player chases.
    EXPECT_EQ(NewcomerTeam({.dogs = 1, .cats = 0}), 1);
    EXPECT_EQ(NewcomerTeam({.dogs = 1, .cats = 1}), 1);
    EXPECT_EQ(NewcomerTeam({.dogs = 1, .cats = 2}), 0);

    EXPECT_EQ(SteppedTeam(0, -1), 0);
    EXPECT_EQ(SteppedTeam(0, +1), 1);
    EXPECT_EQ(SteppedTeam(1, -1), 0);
    EXPECT_EQ(SteppedTeam(1, +1), 1);

    // A player without a team yet is not counted; any team but 0 runs.
    const TeamCounts counts =
        CountTeams({Player(1, false, 0), Player(3, false, 1), Player(7, false, 5), Player(9, false)});
    // Four players give a total of three: actor 1 chases, actors 3 and 7 run, and actor 9 has no
    // team property.
    EXPECT_EQ(counts.dogs, 1);
    EXPECT_EQ(counts.cats, 2);
}

TEST(LobbyStart, NeedsEverySeatReadyAndInAChaseBothTeams) {
    struct Case {
        const char* what;
        std::vector<RoomPlayer> players;
        int maxPlayers;
        int mode;
        bool canStart;
    };
    // This player is marked ready, so in the "inactive seat" case only the inactive flag can hold
    // back the start.
    RoomPlayer gone = Player(4, true);
    gone.isInactive = true;
    // Some rows differ in one point only. Teams of 2 : 0 block mode 2 but not mode 1. The last row
    // has no players and a limit of 0, so comparing the two numbers alone would call the room
    // full.
    const Case cases[] = {
        {"two of two ready", {Player(1, true), Player(2, true)}, 2, 0, true},
        {"one of two ready", {Player(1, true), Player(2, false)}, 2, 0, false},
        {"one has not said", {Player(1, true), Player(2, std::nullopt)}, 2, 0, false},
        {"two of three", {Player(1, true), Player(5, true)}, 3, 1, false},
        {"an inactive seat", {Player(1, true), gone}, 2, 0, false},
        {"chase 2 : 0", {Player(1, true, 0), Player(2, true, 0)}, 2, 2, false},
        {"chase 1 : 1", {Player(1, true, 0), Player(2, true, 1)}, 2, 2, true},
        {"teams outside a chase", {Player(1, true, 0), Player(2, true, 0)}, 2, 1, true},
        {"an open-ended room", {}, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanStart(c.players, c.maxPlayers, c.mode, CountTeams(c.players)), c.canStart) << c.what;
    }
}

}  // namespace
}  // namespace game
