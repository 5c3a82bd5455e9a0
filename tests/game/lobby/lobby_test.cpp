// The lobby scene played through its buttons against the game's own room server on loopback, with other
// drivers as plain clients of that server: names, the room form, the room list, passwords, the ready flags,
// the chase teams, the host's start and hand-over, and the ways back when the network fails.
#include <gmock/gmock.h>

#include <algorithm>
#include <thread>

#include "game/data/data_manager.h"
#include "game/lobby/custom_mode.h"
#include "game/lobby/lobby_rules.h"
#include "game/lobby/max_player.h"
#include "game/lobby/network_manager.h"
#include "game/lobby/player_listing.h"
#include "game/lobby/room_listing.h"
#include "game/menus/toasts.h"
#include "game/shell/game_config.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"
#include "game/shell/text_manager.h"
#include "platform/rooms/room_password.h"
#include "support/room_clients.h"
#include "support/test_game.h"

namespace game {
namespace {

using platform::Property;
using platform::RoomInfo;
using platform::RoomOptions;
using test::RoomClient;
using testing::ElementsAre;
using testing::MatchesRegex;
namespace P = RoomProtocol;

// All lower case, so that a try with only the first letter changed can show that the password
// check respects case.
constexpr const char* kSecret = "sideways";

// Each test gets its own game, already in the lobby scene, and a list of further clients. Nothing
// moves by itself: the game advances by its frames and a client hears the server when it is
// polled, so tests wait through Until.
class Lobby : public testing::Test {
protected:
    Lobby() {
        game.RunToScene(kMainMenuScene);
        game.Get<engine::Button>("tutorial_start_close_button").Click();
        game.Get<engine::Button>("menu_multiplayer_button").Click();
        game.Get<engine::Button>("multiplayer_lobby_button").Click();
        game.RunToScene(kLobbyScene);
    }

    // Looked up anew on each call, so no reference is kept across a scene change. It dereferences
    // the result directly, so call it only while the lobby scene is loaded.
    NetworkManager& Manager() { return *Helper::FindTComponentInScene<NetworkManager>(); }
    platform::RoomService& Rooms() { return game.App().Service<platform::RoomService>(); }
    std::string Panel() { return Manager().ActivePanel(); }

    /// The game's frames and every other driver's client, until `done` holds or 10 real seconds pass.
    [[nodiscard]] bool Until(const std::function<bool()>& done) {
        // A steady clock keeps the limit right even if the system time is changed during a run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (true) {
            // The game steps first, then the clients read what has arrived, and only then is the
            // condition tested. It is tested before the deadline, so a result that comes in on the
            // last pass still counts.
            game.Step();
            for (const auto& peer : peers) peer->room.Poll();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            // The traffic needs real time as well as frames, so a short sleep lets it arrive and
            // keeps the loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Takes what follows the last colon, so "host:1234" gives 1234. The address must end in a
    // port, since std::stoi throws when it finds no number.
    int RoomPort() {
        const std::string& address = game.App().Service<GameConfig>().serverAddress;
        return std::stoi(address.substr(address.rfind(':') + 1));
    }

    RoomClient& Peer(std::string nickname) {
        // The client is stored before it connects, because Until polls only the clients in this
        // list. Each one has its own allocation, so the returned reference stays valid when the
        // vector grows.
        RoomClient& peer = *peers.emplace_back(std::make_unique<RoomClient>(RoomPort(), std::move(nickname)));
        // EXPECT is used here because a fatal ASSERT can only stand in a function that returns
        // void.
        EXPECT_TRUE(peer.room.Connect());
        EXPECT_TRUE(Until([&] { return peer.room.State() == platform::ClientState::ConnectedToMaster; }));
        return peer;
    }
    /// A peer that hosts a room with this game's properties.
    RoomClient& Host(std::string nickname, const std::string& room, int players, int mode = 0,
                     const std::string& password = "") {
        RoomClient& peer = Peer(std::move(nickname));
        // The room carries the password's digest, not the password. Custom properties reach the
        // players inside, and the listed names are the ones a visitor sees in the room list. The
        // mode value is fixed at 3: three laps or three minutes.
        RoomOptions options{
            .maxPlayers = players,
            .customProperties = {{std::string(P::kGameMode), mode},
                                 {std::string(P::kGameInfo), 3},
                                 {std::string(P::kPassword), platform::PasswordDigest(password)}},
            .listedProperties = {std::string(P::kGameMode), std::string(P::kGameInfo),
                                 std::string(P::kPassword)}};
        EXPECT_TRUE(peer.room.CreateRoom(room, options));
        EXPECT_TRUE(Until([&] { return peer.room.InRoom(); }));
        return peer;
    }
    /// Waits for the join itself rather than for the peer to be inside: a host may send it away at once.
    void Enter(RoomClient& peer, const std::string& room) {
        // Counts the joins heard so far and waits for one more, so an earlier join by the same
        // client cannot end the wait.
        const auto joins = [&] { return std::ranges::count(peer.heard.events, std::string("joined")); };
        const auto before = joins();
        ASSERT_TRUE(peer.room.JoinRoom(room));
        ASSERT_TRUE(Until([&] { return joins() > before; }));
    }
    // Ready flag and team go out in one update. In a race the team is sent too, but the rows do
    // not show it.
    static void Publish(RoomClient& peer, bool ready, int team = 0) {
        peer.room.SetLocalPlayerProperties(
            {{std::string(P::kIsPlayerReady), ready}, {std::string(P::kPlayerTeam), team}});
    }

    void Type(std::string_view input, std::string_view text) {
        game.Get<engine::InputField>(input).SetText(text);
    }
    void Press(std::string_view button) { game.Get<engine::Button>(button).Click(); }

    void LogIn(std::string_view nickname = "") {
        Type("lobby_nickname_input", nickname);
        Press("lobby_login_button");
        ASSERT_TRUE(Until([&] { return Panel() == "GameOptionPanel"; })) << Panel();
    }
    // The form also uses the mode, value and seat count chosen so far, so a test must set those
    // before it calls this.
    void CreateRoom(std::string_view name, std::string_view password = "") {
        Type("lobby_room_name_input", name);
        Type("lobby_room_password_input", password);
        Press("lobby_create_room_button");
        ASSERT_TRUE(Until([&] { return Panel() == "InsideRoomPanel"; })) << Panel();
    }
    // The row must have a child of this name with a Label on it, as neither lookup is checked.
    static std::string Read(engine::Component& row, std::string_view label) {
        return Helper::FindChildByName(row.Object(), label)->Get<engine::Label>()->PlainText();
    }
    static bool Shown(engine::Component& row, std::string_view object) {
        return Helper::FindChildByName(row.Object(), object)->IsActive();
    }
    /// What each player row shows, in the room's order: name, ready text, team or "-", and the marks.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // Each mark brings its own leading space, so a row without marks ends at the team, as in
        // "Cy Not Ready -", and the host's own row reads "Cy Not Ready - host".
        for (PlayerListing* row : Manager().PlayerRows()) {
            rows.push_back(fmt::format("{} {} {}{}{}", Read(*row, "PlayerName"), Read(*row, "PlayerReady"),
                                       Shown(*row, "PlayerTeamGroup") ? Read(*row, "PlayerTeam") : "-",
                                       Shown(*row, "PlayerHost") ? " host" : "",
                                       Shown(*row, "PlayerKick") ? " kick" : ""));
        }
        return rows;
    }
    bool StartShown() { return game.Object("lobby_start_button").IsActive(); }
    /// Waits for the rows to show this, and says what they show when they do not.
    void ExpectRows(const std::vector<std::string>& expected) {
        // The rows are read again for the message, so a failure prints what they show after the
        // wait has run out.
        EXPECT_TRUE(Until([&] { return Rows() == expected; })) << testing::PrintToString(Rows());
    }

    // Members are destroyed in reverse order, so the clients in peers go first and the game goes
    // last.
    test::TestGame game;
    std::vector<std::unique_ptr<RoomClient>> peers;
};

TEST_F(Lobby, EmptyFieldsGiveNumberedNamesAndTheFormMakesTheRoomThatVisitorsSee) {
    EXPECT_EQ(Panel(), "LoginPanel");
    EXPECT_EQ(game.Get<engine::Label>("ConnectionStatus").text, "Connection Status : Disconnected");
    LogIn();
    EXPECT_THAT(Rooms().Nickname(), MatchesRegex("Player [1-9][0-9]{0,3}"));
    EXPECT_EQ(game.Get<engine::Label>("ConnectionStatus").text, "Connection Status : ConnectedToMaster");

    RoomClient& visitor = Peer("Visitor");
    // The visitor enters the lobby before the room exists, so the room has to reach it through a
    // later report.
    ASSERT_TRUE(visitor.room.JoinLobby());
    // Chase, then race again: the laps are the room's value, and the chase keeps its minutes.
    CustomMode& mode = game.Get<CustomMode>("CustomMode");
    // Each mode keeps its own value. One plus takes the chase from 2 to 3 minutes, and three take
    // the race from 2 to 5 laps. The seats start at 2, so three presses stop at the limit of 4.
    Press("lobby_mode_chase_button");
    Press("ModeStepperPlus");
    Press("lobby_mode_race_button");
    for (int i = 0; i < 3; ++i) Press("ModeStepperPlus");
    for (int i = 0; i < 3; ++i) Press("PlayersStepperPlus");
    EXPECT_EQ(game.Get<engine::Label>("PlayersStepperValue").text, "4");
    EXPECT_EQ(mode.GetCustomProperties(), 5);
    EXPECT_EQ(mode.GetCustomPropertiesName(2), "TIME 03:00");
    CreateRoom("");

    const RoomInfo room = Rooms().CurrentRoom();
    EXPECT_THAT(room.name, MatchesRegex("Room [1-9][0-9]{0,3}"));
    EXPECT_EQ(room.maxPlayers, 4);
    // Reports come in over time and may be about other changes, so all of them are searched until
    // one names the new room.
    ASSERT_TRUE(Until([&] {
        for (const auto& report : visitor.heard.reports) {
            for (const RoomInfo& listed : report) {
                if (listed.name == room.name) return true;
            }
        }
        return false;
    }));
    // This is the only room on the server, so the last entry of the latest report describes it.
    const RoomInfo listed = visitor.heard.reports.back().back();
    EXPECT_EQ(Property<int>(listed.listedProperties, P::kGameMode), 0);
    EXPECT_EQ(Property<int>(listed.listedProperties, P::kGameInfo), 5);
    EXPECT_EQ(Property<std::string>(listed.listedProperties, P::kPassword), "");
    EXPECT_THAT(Rows(), ElementsAre(MatchesRegex("Player [0-9]+ Not Ready - host")));
    EXPECT_FALSE(StartShown());
    // An empty text means that the game recorded no fault on the whole way through the form.
    EXPECT_EQ(game.TakeFault(), "");
}

TEST_F(Lobby, TheRoomListKeepsRoomsThatDidNotChangeAndDropsThoseThatFill) {
    // One room of each kind: a race without a password and a timed room with one. Both have the
    // value 3, which the rows must show as "3 LAP" and "TIME 03:00".
    Host("Ana", "Dunes", 2);
    Host("Ben", "Harbour", 3, 1, kSecret);
    LogIn("Cy");
    Press("lobby_room_list_button");
    ASSERT_TRUE(Until([&] { return Manager().RoomRows().size() == 2; }));
    std::vector<std::string> rows;
    for (RoomListing* row : Manager().RoomRows()) {
        rows.push_back(fmt::format("{} {} {} {} {}", Read(*row, "RoomName"), Read(*row, "RoomMode"),
                                   Read(*row, "RoomStatus"), Read(*row, "RoomPlayers"),
                                   Shown(*row, "lobby_room_row_password") ? "password" : "-"));
    }
    EXPECT_THAT(rows, ElementsAre("Dunes 3 LAP Open 1 / 2 -", "Harbour TIME 03:00 Locked 1 / 3 password"));

    // Only the new room is in the next report; the others stay listed.
    Host("Dee", "Canyon", 2);
    ASSERT_TRUE(Until([&] { return Manager().RoomRows().size() == 3; }));
    // The second player takes the last of two seats. A full room is dropped from the cache, not
    // shown as 2 / 2.
    RoomClient& filler = Peer("Eve");
    Enter(filler, "Dunes");
    ASSERT_TRUE(Until([&] { return !Manager().CachedRooms().contains("Dunes"); }));
    EXPECT_THAT(Manager().CachedRooms(), ElementsAre(testing::Key("Canyon"), testing::Key("Harbour")));

    Press("lobby_room_list_back_button");
    // Leaving the server's lobby takes a round trip, so the panel and the emptied cache are
    // checked only after it is done.
    ASSERT_TRUE(Until([&] { return !Rooms().InLobby(); }));
    EXPECT_EQ(Panel(), "GameOptionPanel");
    EXPECT_TRUE(Manager().CachedRooms().empty());
}

TEST_F(Lobby, ALockedRoomRefusesAWrongPasswordInItsRowAndTheHostChecksTheProof) {
    RoomClient& host = Host("Ana", "Harbour", 2, 0, kSecret);
    LogIn("Cy");
    Press("lobby_room_list_button");
    ASSERT_TRUE(Until([&] { return Manager().RoomRows().size() == 1; }));
    RoomListing& row = *Manager().RoomRows().front();
    Type("lobby_room_row_password", "Sideways");  // The check is case-sensitive.
    Press("lobby_room_join_button");
    // A few frames let the toast appear, and would also let a wrongly sent join begin to show.
    game.Run(0.2f);
    EXPECT_THAT(test::ShownToasts(game), testing::Contains(Text("message_lobby_wrong_password")));
    EXPECT_EQ(Panel(), "RoomListPanel");
    EXPECT_TRUE(Rooms().InLobby());
    EXPECT_EQ(row.RoomStatus(), "Locked");

    Type("lobby_room_row_password", kSecret);
    Press("lobby_room_join_button");
    // Exactly one entry also shows that the refused try never reached the room: otherwise the host
    // would have heard two.
    ASSERT_TRUE(Until([&] { return Panel() == "InsideRoomPanel" && host.heard.entered.size() == 1; }));
    // The proof is read from the properties the player had on entering, so the game has to set it
    // before it joins.
    const auto proof = Property<std::string>(host.heard.entered[0].properties, P::kJoinPassword);
    ASSERT_TRUE(proof);
    EXPECT_NE(*proof, kSecret);
    // The host can check the proof against the digest in the room's own properties, without being
    // sent the password.
    EXPECT_TRUE(platform::ProofOpens(
        *proof, Property<std::string>(host.room.RoomCustomProperties(), P::kPassword).value()));
    EXPECT_THAT(Rows(), ElementsAre("Ana Not Ready - host", "Cy Not Ready -"));
}

TEST_F(Lobby, AsHostTheGameSendsAwayAPlayerWhoEntersALockedRoomWithoutItsPassword) {
    LogIn("Cy");
    CreateRoom("Harbour", kSecret);
    RoomClient& intruder = Peer("Mallory");
    // This client sets no proof. It may be sent away in the same moment it gets in, which is why
    // Enter counts the join and does not ask whether the client is inside.
    Enter(intruder, "Harbour");
    ASSERT_TRUE(Until([&] { return !intruder.room.InRoom(); }));
    ASSERT_TRUE(Until([&] { return Manager().PlayerRows().size() == 1; }));
    EXPECT_THAT(Rows(), ElementsAre("Cy Not Ready - host"));

    RoomClient& friendly = Peer("Ana");
    // The proof is made from the password and this room's digest. It is set before entering, so
    // that it is there when the host looks at the newcomer.
    const std::string digest = Property<std::string>(Rooms().RoomCustomProperties(), P::kPassword).value();
    friendly.room.SetLocalPlayerProperties(
        {{std::string(P::kJoinPassword), platform::PasswordProof(kSecret, digest)}});
    Enter(friendly, "Harbour");
    ASSERT_TRUE(Until([&] { return Manager().PlayerRows().size() == 2; }));
    // The row alone does not prove that the player may stay. These frames leave the host time to
    // send it away before the check.
    game.Run(0.5f);
    EXPECT_TRUE(friendly.room.InRoom());
}

// The lock holds over a hand-over: the new host sends away whoever came in without the password while the
// old one did not look, and keeps whoever has it. The proof stays behind with the room.
TEST_F(Lobby, AfterAHandOverTheNewHostChecksEveryoneAndAProofOpensNoOtherRoom) {
    // This host is a plain client that does not check proofs, so a player without one can stay
    // until the game takes over as host.
    RoomClient& host = Host("Ana", "Harbour", 4, 0, kSecret);
    LogIn("Cy");
    Press("lobby_room_list_button");
    ASSERT_TRUE(Until([&] { return Manager().RoomRows().size() == 1; }));
    Type("lobby_room_row_password", kSecret);
    Press("lobby_room_join_button");
    ASSERT_TRUE(Until([&] { return Panel() == "InsideRoomPanel"; }));
    const std::string digest = Property<std::string>(host.room.RoomCustomProperties(), P::kPassword).value();
    RoomClient& intruder = Peer("Mallory");
    Enter(intruder, "Harbour");
    RoomClient& friendly = Peer("Ben");
    friendly.room.SetLocalPlayerProperties(
        {{std::string(P::kJoinPassword), platform::PasswordProof(kSecret, digest)}});
    Enter(friendly, "Harbour");
    // Four rows mean that nobody has been sent away yet, so the removal below must come from the
    // hand-over.
    ASSERT_TRUE(Until([&] { return Manager().PlayerRows().size() == 4; }));

    host.room.LeaveRoom(false);
    ASSERT_TRUE(Until([&] { return !intruder.room.InRoom(); }));
    game.Run(0.5f);
    EXPECT_TRUE(friendly.room.InRoom());
    EXPECT_THAT(Rows(), ElementsAre("Cy Not Ready - host", "Ben Not Ready - kick"));

    // With both gone nobody is left in Harbour, so the list is expected to show just the room
    // opened next.
    friendly.room.LeaveRoom(false);
    Press("lobby_leave_room_button");
    ASSERT_TRUE(Until([&] { return Panel() == "GameOptionPanel"; }));
    RoomClient& other = Host("Dee", "Open", 2);
    Press("lobby_room_list_button");
    ASSERT_TRUE(Until([&] { return Manager().RoomRows().size() == 1; }));
    Press("lobby_room_join_button");
    ASSERT_TRUE(Until([&] { return Panel() == "InsideRoomPanel" && other.heard.entered.size() == 1; }));
    // A missing proof and an empty one are both accepted here; what must not appear is the proof
    // made for Harbour.
    EXPECT_EQ(Property<std::string>(other.heard.entered[0].properties, P::kJoinPassword).value_or(""), "");
    // An empty optional does not equal false, so this also demands that the ready flag is present
    // when the player enters.
    EXPECT_EQ(Property<bool>(other.heard.entered[0].properties, P::kIsPlayerReady), false);
}

TEST_F(Lobby, TheStartButtonWaitsForEveryReadySeatAndInAChaseForBothTeams) {
    LogIn("Cy");
    Press("lobby_mode_chase_button");
    CreateRoom("Pack");
    // The first player chases, and the room counts it before anyone else comes.
    EXPECT_TRUE(Until([&] {
        // The counts are properties of the room, apart from the players' own team properties, and
        // are published by the game as host. They arrive after a round trip, hence the wait.
        const auto room = Rooms().RoomCustomProperties();
        return Property<int>(room, P::kTeamDog) == 1 && Property<int>(room, P::kTeamCat) == 0;
    }));
    Press("lobby_ready_button");
    ExpectRows({"Cy Ready CATCH host"});
    EXPECT_FALSE(StartShown());  // One of two seats.

    RoomClient& peer = Peer("Ana");
    Enter(peer, "Pack");
    Publish(peer, true, 0);
    ExpectRows({"Cy Ready CATCH host", "Ana Ready CATCH kick"});
    EXPECT_FALSE(StartShown());  // Two chasers and nobody to chase.

    // Only the team changes. The counts go from 2 : 0 to 1 : 1, and that alone has to bring up the
    // start button.
    Publish(peer, true, 1);
    ASSERT_TRUE(Until([&] { return StartShown(); }));
    EXPECT_THAT(Rows(), ElementsAre("Cy Ready CATCH host", "Ana Ready RUN kick"));
    // The peer's copy of the room is checked, not the game's, to show that the new counts were
    // really sent out.
    ASSERT_TRUE(Until([&] {
        return Property<int>(peer.room.RoomCustomProperties(), P::kTeamCat) == 1 &&
               Property<int>(peer.room.RoomCustomProperties(), P::kTeamDog) == 1;
    }));

    // Minus on the chasers keeps them there and still tells the room.
    const auto heard = peer.heard.playerChanges.size();
    Press("PlayerTeamPrevious");
    // The team was 0 and stays 0, so the value cannot show that anything was sent. Only a longer
    // list of changes can.
    ASSERT_TRUE(Until([&] { return peer.heard.playerChanges.size() > heard; }));
    EXPECT_EQ(Property<int>(peer.heard.playerChanges.back().second, P::kPlayerTeam), 0);

    // A second press takes the ready flag back, and the start button has to go with it.
    Press("lobby_ready_button");
    EXPECT_TRUE(Until([&] { return !StartShown(); }));
}

TEST_F(Lobby, ANewcomerToAChaseJoinsTheSmallerTeam) {
    RoomClient& host = Host("Ana", "Pack", 4, 2);
    // Plain clients do not choose a team by themselves, so the test publishes one for each of
    // them.
    Publish(host, false, 0);
    RoomClient& runner = Peer("Ben");
    Enter(runner, "Pack");
    Publish(runner, false, 1);
    // Without this wait the game could join at 1 : 0, which also gives team 1, and the tie would
    // go untested.
    ASSERT_TRUE(Until([&] { return CountTeams(host.room.Players()).cats == 1; }));
    LogIn("Cy");
    Press("lobby_room_list_button");
    ASSERT_TRUE(Until([&] { return Manager().RoomRows().size() == 1; }));
    Press("lobby_room_join_button");
    ASSERT_TRUE(Until([&] { return Panel() == "InsideRoomPanel"; }));
    // One of each already: the runners on a tie.
    EXPECT_EQ(Manager().PlayerRows().back()->PlayerTeam(), 1);
    // The game is a guest here, so no row offers a kick.
    EXPECT_THAT(Rows(), ElementsAre("Ana Not Ready CATCH host", "Ben Not Ready RUN", "Cy Not Ready RUN"));
}

TEST_F(Lobby, WhenTheHostLeavesTheNewHostOffersKicksAndRulesTheStart) {
    RoomClient& host = Host("Ana", "Dunes", 3);
    LogIn("Cy");
    Press("lobby_room_list_button");
    ASSERT_TRUE(Until([&] { return Manager().RoomRows().size() == 1; }));
    Press("lobby_room_join_button");
    ASSERT_TRUE(Until([&] { return Panel() == "InsideRoomPanel"; }));
    RoomClient& third = Peer("Ben");
    Enter(third, "Dunes");
    Publish(third, true);
    ExpectRows({"Ana Not Ready - host", "Cy Not Ready -", "Ben Ready -"});

    host.room.LeaveRoom(false);
    // The kick mark appears on the other player's row only now, because the game has become the
    // host.
    ExpectRows({"Cy Not Ready - host", "Ben Ready - kick"});
    EXPECT_TRUE(Rooms().IsMasterClient());
    Press("lobby_ready_button");
    ExpectRows({"Cy Ready - host", "Ben Ready - kick"});
    EXPECT_FALSE(StartShown());  // Two ready of three seats.

    // A newcomer takes the free seat: rows follow the room's list, not the actor numbers.
    RoomClient& late = Peer("Dee");
    Enter(late, "Dunes");
    Publish(late, true);
    ExpectRows({"Cy Ready - host", "Ben Ready - kick", "Dee Ready - kick"});
    EXPECT_TRUE(StartShown());
    // Three players were in the room before this one. A number above 3 shows that the number of
    // the player who left was not given out again, although the seat was.
    EXPECT_GT(late.room.LocalActorNumber(), 3);
}

TEST_F(Lobby, TheHostsStartTakesTheRoomToTheOnlineRaceAndNoOtherScene) {
    RoomClient& host = Host("Ana", "Dunes", 2);
    LogIn("Cy");
    Press("lobby_room_list_button");
    ASSERT_TRUE(Until([&] { return Manager().RoomRows().size() == 1; }));
    Press("lobby_room_join_button");
    ASSERT_TRUE(Until([&] { return Panel() == "InsideRoomPanel"; }));
    EXPECT_FALSE(StartShown());  // Not the host.

    host.room.LoadLevel(kMainMenuScene);
    // Once the host itself hears the load, the order has gone through the server, so the frames
    // that follow really test whether the game ignores it.
    ASSERT_TRUE(Until([&] { return host.heard.Heard(std::string("load ") + kMainMenuScene); }));
    game.Run(2);
    EXPECT_EQ(game.World().SceneName(), kLobbyScene);

    host.room.LoadLevel("Track01");
    // The same call with a track name is followed, so the refusal above depended on the scene and
    // not on the sender.
    ASSERT_TRUE(Until([&] { return game.World().SceneName() == "Track01"; }));
    EXPECT_EQ(DataManager::Instance()->GetGameMode(), GameMode::MULTIPLAYER);
    game.TakeFault();  // The race itself is not what this test is about.
}

TEST_F(Lobby, TheHostSendsAPlayerAwayAndStartsTheRaceForEveryClient) {
    LogIn("Cy");
    CreateRoom("Dunes");
    RoomClient& unwanted = Peer("Ana");
    Enter(unwanted, "Dunes");
    ExpectRows({"Cy Not Ready - host", "Ana Not Ready - kick"});
    // The newcomer is last in the room's order, so the back row is the right one. The row's method
    // is called directly instead of clicking a button by name.
    Manager().PlayerRows().back()->KickPlayer();
    ASSERT_TRUE(Until([&] { return !unwanted.room.InRoom(); }));
    ExpectRows({"Cy Not Ready - host"});

    RoomClient& guest = Peer("Ben");
    // Without this the guest would stay in the room but not follow the host's load, and the wait
    // for "load Track01" would fail.
    guest.room.SetAutomaticallySyncScene(true);  // As its own lobby would.
    Enter(guest, "Dunes");
    Publish(guest, true);
    Press("lobby_ready_button");
    ASSERT_TRUE(Until([&] { return StartShown(); }));
    Press("lobby_start_button");
    // Checked without a wait: the click itself has to hide the button, before any answer from the
    // server.
    EXPECT_FALSE(StartShown());
    ASSERT_TRUE(Until([&] { return guest.heard.Heard("load Track01"); }));
    ASSERT_TRUE(Until([&] { return game.World().SceneName() == "Track01"; }));
    EXPECT_EQ(DataManager::Instance()->GetGameMode(), GameMode::MULTIPLAYER);
    game.TakeFault();  // The race itself is not what this test is about.
}

TEST_F(Lobby, ALostConnectionOrAFailedJoinLeavesAWayBackToTheMenu) {
    LogIn("Cy");
    Host("Ana", "Dunes", 2);
    Press("lobby_room_list_button");
    ASSERT_TRUE(Until([&] { return Manager().RoomRows().size() == 1; }));
    // The room fills before the player's tap reaches the server, and before its list has heard of it.
    RoomClient& quick = Peer("Ben");
    quick.room.JoinRoom("Dunes");
    // Until is avoided here because it would step the game, which could then hear that the room is
    // full and drop its row. Polling only this client keeps the game's list out of date, so this
    // loop has its own time limit.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!quick.room.InRoom() && std::chrono::steady_clock::now() < end) {
        quick.room.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(quick.room.InRoom());
    // The row is still there, so the tap sends a join that the server must refuse. The player
    // should end on the options panel with a message, not on an empty room.
    Press("lobby_room_join_button");
    ASSERT_TRUE(Until([&] { return Panel() == "GameOptionPanel"; }));
    EXPECT_THAT(test::ShownToasts(game), testing::Contains(Text("message_lobby_join_failed")));

    CreateRoom("Mine");
    // The connection is cut while the game is inside a room, so the player rows have to be cleared
    // as well as the panel changed.
    Rooms().Disconnect();
    ASSERT_TRUE(Until([&] { return Panel() == "LoginPanel"; }));
    EXPECT_TRUE(Manager().PlayerRows().empty());
    Press("back_lobby_button");
    game.RunToScene(kMainMenuScene);
    // Going back to the menu must also reset the mode, or a race started from there would still
    // count as multiplayer.
    EXPECT_EQ(DataManager::Instance()->GetGameMode(), GameMode::SINGLEPLAYER);
}

}  // namespace
}  // namespace game
