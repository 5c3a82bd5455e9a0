/*
 * Runs clients of the room service against a relay on loopback and checks what each one hears and
 * what state it ends in. A request usually returns before the relay has answered, so the tests
 * wait with `Until` for an event or a state and then compare the log kept in `heard`. Where a
 * check follows a request with no wait between, the answer must come inside the request itself,
 * and that timing is part of what is tested. Where nothing should happen, `Barrier` or a later
 * event marks the point at which the absence can be checked. Client references are held while
 * further clients are added, so the fixture must keep them in place.
 */
#include "platform/rooms/network_room.h"

#include <gtest/gtest.h>

#include "support/room_clients.h"

namespace {

using platform::CallInfo;
using platform::CallTarget;
using platform::ClientState;
using platform::RoomArguments;
using platform::RoomProperties;
using test::RoomClient;
using test::RoomsOnLoopback;

TEST(NetworkRoom, OfflineItIsTheOfflineRoomAndTouchesNoNetwork) {
    RoomsOnLoopback rooms;
    RoomClient& client = rooms.Connected("Ana");
    client.room.SetOfflineMode(true);  // As the single-player race does, even when connected.
    EXPECT_TRUE(client.room.IsOfflineMode());
    // No wait comes before this check: offline mode has to leave "master" as the last event by the
    // time the setter returns.
    EXPECT_EQ(client.heard.events.back(), "master");
    // Answered at once, inside the request.
    ASSERT_TRUE(client.room.CreateRoom("offline_room", {}));
    EXPECT_TRUE(client.room.InRoom());
    EXPECT_EQ(client.room.LocalActorNumber(), 1);
    EXPECT_TRUE(client.room.IsMasterClient());
    int calls = 0;
    // The view has a stream to write as well as a call handler, so the traffic check below also
    // covers streams.
    client.room.AttachView(
        1, {.onCall = [&](const std::string&, const RoomArguments&, const CallInfo&) { ++calls; },
            .writeStream = [](RoomArguments& out) { out = {1.0f}; }});
    // Offline the local player is the whole room. `All` runs the handler here, inside the call,
    // and `Others` has nobody to reach, so the two calls count 1 + 0 = 1.
    client.room.Call(1, "StartCountdown", CallTarget::All, {5.0});
    client.room.Call(1, "StartCountdown", CallTarget::Others, {5.0});
    EXPECT_EQ(calls, 1);
    const platform::NetworkObject car = client.room.Instantiate("Car/Drifter", {}, {1, 0, 0, 0}, 0);
    EXPECT_TRUE(client.room.IsMine(car.viewId));
    EXPECT_EQ(client.room.TrafficSoFar().sent, 0u);  // The connection was dropped.

    // Switching back leaves the offline room and ends in Disconnected. The connection held before
    // offline mode is not taken up again, so the client has to call `Connect` itself.
    client.room.SetOfflineMode(false);
    EXPECT_FALSE(client.room.InRoom());
    EXPECT_EQ(client.room.State(), ClientState::Disconnected);
    ASSERT_TRUE(client.room.Connect());
    EXPECT_TRUE(rooms.Until([&] { return client.room.State() == ClientState::ConnectedToMaster; }));
}

TEST(NetworkRoom, AServerNamedByItsHostNameIsLookedUpWithoutHoldingTheFrameUp) {
    RoomsOnLoopback rooms;
    platform::NetworkRoom room({.host = "localhost", .port = rooms.relay.Port()});
    test::HeardRooms heard;
    room.AddListener(heard);
    ASSERT_TRUE(room.Connect());
    // Read before the first `Poll`: `Connect` has returned while the connection is still being
    // made.
    EXPECT_EQ(room.State(), ClientState::Connecting);
    // This room was built by hand and not through `rooms`, so the condition polls it itself.
    EXPECT_TRUE(rooms.Until([&] {
        room.Poll();
        return heard.Heard("master");
    }));
    // `heard` is declared after `room` and is therefore destroyed first. Taking it off here means
    // `room` no longer refers to it when its own destructor runs.
    room.RemoveListener(heard);
}

TEST(NetworkRoom, TwoClientsMeetInARoomAndTheFirstIsHost) {
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.InRoom("Ana", "Dunes", 2);
    RoomClient& guest = rooms.InRoom("Ben", "Dunes", 2);

    // The guest being in the room does not mean that the host has heard of it yet; that news
    // travels on the host's own connection, so it is waited for separately.
    ASSERT_TRUE(rooms.Until([&] { return host.heard.Heard("entered 2"); }));
    // The whole log is compared, so an extra, repeated or reordered event fails the test too. The
    // first to ask for "Dunes" creates it and joins it in one step.
    EXPECT_EQ(host.heard.events, (std::vector<std::string>{"master", "created", "joined", "entered 2"}));
    EXPECT_TRUE(host.room.IsMasterClient());
    EXPECT_FALSE(guest.room.IsMasterClient());
    EXPECT_EQ(guest.room.MasterClientActor(), 1);
    EXPECT_EQ(guest.room.LocalActorNumber(), 2);
    // Players are listed by actor number, which starts at 1, while the index starts at 0: Ana is
    // actor 1 at [0], Ben is actor 2 at [1].
    ASSERT_EQ(guest.room.Players().size(), 2u);
    EXPECT_EQ(guest.room.Players()[0].nickname, "Ana");
    EXPECT_TRUE(guest.room.Players()[1].isLocal);
    EXPECT_EQ(host.heard.entered.at(0).nickname, "Ben");
    // Full now: a third is refused.
    RoomClient& third = rooms.Connected("Cy");
    third.room.JoinRoom("Dunes");
    ASSERT_TRUE(rooms.Until([&] { return third.heard.Heard("join failed: the room is full or closed"); }));
    // A refused join costs the client nothing but the attempt: it stays connected and can ask for
    // another room.
    EXPECT_EQ(third.room.State(), ClientState::ConnectedToMaster);
}

TEST(NetworkRoom, CallsCarryTheSenderThatTheRelayKnows) {
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.InRoom("Ana", "Dunes");
    RoomClient& guest = rooms.InRoom("Ben", "Dunes");
    std::vector<std::pair<std::string, CallInfo>> hostHeard, guestHeard;
    // Builds a view that logs into the given vector. The handler captures a reference parameter by
    // reference, so it is bound to the vector itself and stays valid after `record` returns, for
    // as long as the vector lives.
    const auto record = [](auto& into) {
        return platform::RoomService::View{.onCall = [&into](const std::string& method,
                                                             const RoomArguments& arguments,
                                                             const CallInfo& info) {
            into.emplace_back(method + ":" + std::get<std::string>(arguments.at(0)), info);
        }};
    };
    host.room.AttachView(1, record(hostHeard));
    guest.room.AttachView(1, record(guestHeard));

    ASSERT_TRUE(guest.room.Call(1, "Chat", CallTarget::All, {std::string("hello")}));
    ASSERT_EQ(guestHeard.size(), 1u);  // At once, inside the send.
    ASSERT_TRUE(host.room.Call(1, "Chat", CallTarget::Others, {std::string("hi")}));
    // `Others` leaves out the sender. The guest's "hello" is not here yet either, since nothing
    // has waited for the network since it was sent.
    EXPECT_TRUE(hostHeard.empty());
    // The host gets one call, "hello". The guest gets two: its own "hello", already logged at [0],
    // and the host's "hi" at [1].
    ASSERT_TRUE(rooms.Until([&] { return hostHeard.size() == 1 && guestHeard.size() == 2; }));
    EXPECT_EQ(hostHeard[0].first, "Chat:hello");
    EXPECT_EQ(hostHeard[0].second.senderActor, 2);
    EXPECT_EQ(guestHeard[1].first, "Chat:hi");
    EXPECT_EQ(guestHeard[1].second.senderActor, 1);
    // The send time is given on the shared server clock, so the receiver can compare it with its
    // own `ServerTime` although another client sent the call.
    EXPECT_NEAR(guestHeard[1].second.sentTime, guest.room.ServerTime(), 0.5);
}

TEST(NetworkRoom, ALaterJoinerGetsTheObjectsAndTheirStreams) {
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.InRoom("Ana", "Dunes");
    const platform::NetworkObject car = host.room.Instantiate("Car/Drifter", {1, 2, 3}, {1, 0, 0, 0}, 0);
    // The number belongs to the object across the room: the guest below attaches its view and asks
    // for the owner with the same value.
    EXPECT_EQ(car.viewId, 1001);
    EXPECT_TRUE(host.room.IsMine(car.viewId));
    float steer = 0.25f;
    // `steer` is captured by reference, so a later change to the variable goes out with the next
    // stream without attaching the view again.
    host.room.AttachView(car.viewId, {.writeStream = [&](RoomArguments& out) {
                             out = {steer, engine::Vec3(4, 5, 6)};
                         }});

    RoomClient& guest = rooms.InRoom("Ben", "Dunes");
    // Checked straight after the join, with no wait: the objects already in the room must have
    // been announced by the time the joiner counts as being in it.
    ASSERT_EQ(guest.heard.objects.size(), 1u);
    EXPECT_EQ(guest.heard.objects[0].prefab, "Car/Drifter");
    EXPECT_EQ(guest.heard.objects[0].ownerActor, 1);
    EXPECT_EQ(guest.heard.objects[0].position, engine::Vec3(1, 2, 3));
    EXPECT_FALSE(guest.room.IsMine(car.viewId));
    EXPECT_EQ(guest.room.OwnerOf(car.viewId), 1);
    std::vector<RoomArguments> frames;
    guest.room.AttachView(car.viewId, {.readStream = [&](const RoomArguments& read, const CallInfo& info) {
                              EXPECT_EQ(info.senderActor, 1);
                              frames.push_back(read);
                          }});
    // Streams repeat, so the number of frames is not fixed. Waiting for the first one makes
    // `back()` valid from here on, and the checks look at the newest frame.
    ASSERT_TRUE(rooms.Until([&] { return !frames.empty(); }));
    EXPECT_EQ(std::get<float>(frames.back().at(0)), 0.25f);
    EXPECT_EQ(std::get<engine::Vec3>(frames.back().at(1)), engine::Vec3(4, 5, 6));
    steer = -1;
    // Comparing floats exactly works here because 0.25 and -1 have exact binary forms, and the
    // value must arrive unchanged.
    ASSERT_TRUE(rooms.Until([&] { return std::get<float>(frames.back().at(0)) == -1; }));
}

// While a scene loads, what the room says waits for it, in order.
TEST(NetworkRoom, HeldMessagesWaitInOrderUntilTheyAreLetGo) {
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.InRoom("Ana", "Dunes");
    RoomClient& guest = rooms.InRoom("Ben", "Dunes");
    guest.room.HoldMessages(true);
    const platform::NetworkObject car = host.room.Instantiate("Car/Drifter", {1, 2, 3}, {1, 0, 0, 0}, 0);
    host.room.AttachView(car.viewId, {});
    ASSERT_TRUE(host.room.Call(car.viewId, "Honk", CallTarget::Others, {1}));
    ASSERT_TRUE(host.room.Call(car.viewId, "Honk", CallTarget::Others, {2}));
    // Loopback takes a millisecond or two.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    (void)rooms.Until([&] { return std::chrono::steady_clock::now() > end; });
    // The hold covers the object's announcement as well as the calls made on it.
    EXPECT_TRUE(guest.heard.objects.empty());

    std::vector<int> honks;
    // Attached before the hold ends, so the two calls find their handler when they are let go. The
    // guest has not heard of the object yet; the view number comes from the host's copy.
    guest.room.AttachView(
        car.viewId, {.onCall = [&](const std::string&, const RoomArguments& arguments, const CallInfo&) {
            honks.push_back(std::get<int>(arguments.at(0)));
        }});
    // Letting go delivers what waited inside this call, which is why the checks below need no
    // `Until`.
    guest.room.HoldMessages(false);
    ASSERT_EQ(guest.heard.objects.size(), 1u);
    EXPECT_EQ(honks, (std::vector{1, 2}));
}

}  // namespace

namespace {

// Finds a room in a lobby report by name, or gives null when the report does not name it. The
// pointer leads into `report`, so it must not be used once that vector has changed or gone.
const platform::RoomInfo* Listed(const std::vector<platform::RoomInfo>& report, const std::string& name) {
    const auto found = std::ranges::find(report, name, &platform::RoomInfo::name);
    return found == report.end() ? nullptr : &*found;
}

TEST(NetworkRoom, TheLobbyHearsOnlyWhatChangedSinceItsLastReport) {
    RoomsOnLoopback rooms;
    RoomClient& visitor = rooms.Connected("Vi");
    // Three properties are set and two are listed; TEAM_DOG is the one that must stay inside the
    // room.
    const platform::RoomOptions listed{
        .maxPlayers = 2,
        .customProperties = {{"GAMEMODE", 0}, {"PASSWORD", std::string()}, {"TEAM_DOG", 1}},
        .listedProperties = {"GAMEMODE", "PASSWORD"}};
    RoomClient& first = rooms.Connected("Ana");
    first.room.CreateRoom("Dunes", listed);
    ASSERT_TRUE(rooms.Until([&] { return first.room.InRoom(); }));

    ASSERT_TRUE(visitor.room.JoinLobby());
    // The number of reports serves as the clock of this test: each step below waits for the next
    // count and then looks at that report alone.
    ASSERT_TRUE(rooms.Until([&] { return visitor.room.InLobby() && visitor.heard.reports.size() == 1; }));
    ASSERT_EQ(visitor.heard.reports[0].size(), 1u);
    // Taken as a copy, since `reports` grows as the test goes on.
    const platform::RoomInfo dunes = visitor.heard.reports[0][0];
    EXPECT_EQ(dunes.name, "Dunes");
    EXPECT_EQ(dunes.playerCount, 1);
    EXPECT_EQ(dunes.maxPlayers, 2);
    // Only the listed properties leave the room.
    EXPECT_EQ(dunes.listedProperties, (RoomProperties{{"GAMEMODE", 0}, {"PASSWORD", std::string()}}));

    RoomClient& second = rooms.Connected("Ben");
    second.room.CreateRoom("Harbour", listed);
    ASSERT_TRUE(rooms.Until([&] { return visitor.heard.reports.size() == 2; }));
    // Dunes still exists but has not changed, so it is not repeated here.
    ASSERT_EQ(visitor.heard.reports[1].size(), 1u);
    EXPECT_EQ(visitor.heard.reports[1][0].name, "Harbour");

    // A room property that the lobby does not list changes nothing there; a listed one does.
    first.room.SetRoomProperties({{"TEAM_DOG", 2}});
    first.room.SetRoomProperties({{"GAMEMODE", 2}});
    // A report sent for TEAM_DOG alone would be the third one and would still carry GAMEMODE 0, so
    // the check for 2 below would fail.
    ASSERT_TRUE(rooms.Until([&] { return visitor.heard.reports.size() == 3; }));
    ASSERT_EQ(visitor.heard.reports[2].size(), 1u);
    EXPECT_EQ(platform::Property<int>(visitor.heard.reports[2][0].listedProperties, "GAMEMODE"), 2);

    second.room.LeaveRoom(false);
    ASSERT_TRUE(rooms.Until([&] { return visitor.heard.reports.size() == 4; }));
    // The end of a room is reported as an entry with `removedFromList` set. A reader of the lobby
    // can't take a name's absence from a report to mean that the room is gone, because unchanged
    // rooms are absent too.
    const platform::RoomInfo* gone = Listed(visitor.heard.reports[3], "Harbour");
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(gone->removedFromList);

    // An invisible room is never named to the lobby.
    second.room.CreateRoom("Hidden", {.isVisible = false});
    ASSERT_TRUE(rooms.Until([&] { return second.room.InRoom(); }));
    // Changing Dunes brings a fifth report on purpose. Had Hidden caused one of its own, that
    // would be the fifth instead, and the check below would find the name in it.
    first.room.SetRoomProperties({{"GAMEMODE", 1}});
    ASSERT_TRUE(rooms.Until([&] { return visitor.heard.reports.size() == 5; }));
    EXPECT_EQ(Listed(visitor.heard.reports[4], "Hidden"), nullptr);

    visitor.room.LeaveLobby();
    ASSERT_TRUE(rooms.Until([&] { return visitor.heard.Heard("left lobby"); }));
    EXPECT_FALSE(visitor.room.InLobby());
}

TEST(NetworkRoom, RandomJoinTakesTheOldestOpenRoomWhoseListedPropertiesMatch) {
    RoomsOnLoopback rooms;
    const auto make = [&](const std::string& nickname, const std::string& name, const std::string& password,
                          int players) -> RoomClient& {
        RoomClient& client = rooms.Connected(nickname);
        client.room.CreateRoom(name, {.maxPlayers = players,
                                      .customProperties = {{"PASSWORD", password}},
                                      .listedProperties = {"PASSWORD"}});
        // Waiting for each room before making the next fixes their ages, on which the expected
        // results rest. `EXPECT_TRUE` is used because gtest's `ASSERT_` macros return without a
        // value and don't compile in a lambda that returns a client.
        EXPECT_TRUE(rooms.Until([&] { return client.room.InRoom(); }));
        return client;
    };
    make("Ana", "Locked", "z1$digest", 4);
    make("Ben", "Small", "", 2);
    make("Cy", "Large", "", 4);

    // The cases depend on their order, since joiners stay where they land. Locked is the oldest
    // but has another PASSWORD. Small holds Ben and takes Joiner1, which fills its 2 seats.
    // Joiner2 asks for 4 and gets Large, as does Joiner3, who names no size (0). A size must match
    // exactly: 3 finds nothing, although Large has 4 seats and one still free.
    const struct {
        RoomProperties expected;
        int maxPlayers;
        std::string room;  ///< Empty when none fits.
    } cases[] = {
        {{{"PASSWORD", std::string()}}, 0, "Small"},
        {{{"PASSWORD", std::string()}}, 4, "Large"},
        {{{"PASSWORD", std::string()}}, 0, "Large"},  // Small is full now.
        {{{"PASSWORD", std::string()}}, 3, ""},
        {{{"PASSWORD", 0}}, 0, ""},  // Of another type, the value is another.
    };
    int n = 0;
    for (const auto& c : cases) {
        RoomClient& client = rooms.Connected("Joiner" + std::to_string(++n));
        ASSERT_TRUE(client.room.JoinRandomRoom(c.expected, c.maxPlayers));
        // "master" is already in the log, so a second event means that an answer has come, be it a
        // join or a refusal.
        ASSERT_TRUE(rooms.Until([&] { return client.room.InRoom() || client.heard.events.size() > 1; })) << n;
        // A client that is in no room reports an empty room name, so the same comparison serves
        // the refused cases.
        EXPECT_EQ(client.room.CurrentRoom().name, c.room) << n;
        if (c.room.empty()) {
            EXPECT_EQ(client.heard.events.back(), "random failed: no open room fits");
        }
    }
}

TEST(NetworkRoom, JoinOrCreateMakesARoomOnceAndCreateRefusesATakenName) {
    RoomsOnLoopback rooms;
    RoomClient& first = rooms.InRoom("Ana", "Dunes");
    RoomClient& second = rooms.InRoom("Ben", "Dunes");
    EXPECT_TRUE(first.heard.Heard("created"));
    EXPECT_FALSE(second.heard.Heard("created"));
    EXPECT_EQ(second.room.CurrentRoom().playerCount, 2);

    RoomClient& third = rooms.Connected("Cy");
    third.room.CreateRoom("Dunes", {});
    // The log holds "master" first and gains one entry for each refusal, so sizes 2 and 3 mark the
    // two answers.
    ASSERT_TRUE(rooms.Until([&] { return third.heard.events.size() == 2; }));
    third.room.JoinRoom("Nowhere");
    ASSERT_TRUE(rooms.Until([&] { return third.heard.events.size() == 3; }));
    EXPECT_EQ(third.heard.events[1], "create failed: a room of that name exists");
    EXPECT_EQ(third.heard.events[2], "join failed: no room of that name");
}

TEST(NetworkRoom, TheRelayBoundsRoomsPlayersAndWhatASettingMayHold) {
    RoomsOnLoopback rooms(server::RelayOptions{.hall = {.rooms = 1}});
    RoomClient& ana = rooms.InRoom("Ana", "Dunes");
    // A room holds 2 KiB of properties at most, so that a joiner always gets all of it in one packet.
    for (const char* key : {"a", "b", "c", "d", "e"})
        ana.room.SetRoomProperties({{key, std::string(500, 'x')}});
    // No event is awaited for a refused setting, so the barrier stands in for one before the
    // properties are counted.
    ASSERT_TRUE(rooms.Barrier(ana));
    // Four values of 500 bytes make 2000 and fit in 2048 with their one-letter keys. The fifth
    // would bring it to over 2500 and is turned down, while the four before it stay.
    EXPECT_EQ(ana.room.RoomCustomProperties().size(), 4u);
    RoomClient& client = rooms.Connected("Ben");
    // The relay was started with a limit of one room, and Dunes takes it up.
    client.room.CreateRoom("Harbour", {});
    ASSERT_TRUE(rooms.Until([&] { return client.heard.events.size() == 2; }));
    EXPECT_EQ(client.heard.events[1], "create failed: the server has no room for more rooms");
    // What the wire cannot carry is refused by the service at once, and the connection stays.
    EXPECT_FALSE(client.room.CreateRoom(std::string(100, 'x'), {}));
    EXPECT_FALSE(client.room.SetLocalPlayerProperties({{"line", std::string(1000, 'x')}}));
    client.room.SetNickname(std::string(40, 'n') + "é");
    // A nickname that is too long is shortened, where the room name and the property above were
    // refused. Of the 40 letters the first 32 stay, and the "é" lies beyond the cut.
    EXPECT_EQ(client.room.Nickname(), std::string(32, 'n'));

    // A second relay with default limits: the first has no room left to give, which would be a
    // reason of its own to refuse.
    RoomsOnLoopback other;
    RoomClient& big = other.Connected("Cy");
    // This request can be sent, so the refusal comes from the relay as an event and not as a false
    // return.
    big.room.CreateRoom("Stadium", {.maxPlayers = 17});
    ASSERT_TRUE(other.Until([&] { return big.heard.events.size() == 2; }));
    EXPECT_EQ(big.heard.events[1], "create failed: too many players for a room");
    EXPECT_EQ(big.room.State(), ClientState::ConnectedToMaster);
}

TEST(NetworkRoom, PropertiesReachEveryMemberAndTheJoinersOwnGoWithIt) {
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.InRoom("Ana", "Dunes");
    RoomClient& guest = rooms.Connected("Ben");
    // Set before the join, they arrive with the player.
    guest.room.SetLocalPlayerProperties({{"playerTeam", 1}});
    guest.room.JoinRoom("Dunes");
    ASSERT_TRUE(rooms.Until([&] { return !host.heard.entered.empty(); }));
    EXPECT_EQ(platform::Property<int>(host.heard.entered[0].properties, "playerTeam"), 1);

    guest.room.SetLocalPlayerProperties({{"isPlayerReady", true}});
    host.room.SetRoomProperties({{"TEAM_DOG", 1}, {"TEAM_CAT", 1}});
    // The host waits for its own room change as well: the one who sets a room property is told of
    // it like the others.
    ASSERT_TRUE(rooms.Until([&] {
        return !host.heard.playerChanges.empty() && !guest.heard.roomChanges.empty() &&
               !host.heard.roomChanges.empty();
    }));
    EXPECT_EQ(host.heard.playerChanges[0].first, 2);
    // A change carries just the keys that were set. Receivers merge it into what they have, so
    // `playerTeam` from before the join is still there in the last check.
    EXPECT_EQ(host.heard.playerChanges[0].second, (RoomProperties{{"isPlayerReady", true}}));
    EXPECT_EQ(platform::Property<int>(guest.room.RoomCustomProperties(), "TEAM_CAT"), 1);
    const auto players = host.room.Players();
    EXPECT_EQ(platform::Property<bool>(players.at(1).properties, "isPlayerReady"), true);
    EXPECT_EQ(platform::Property<int>(players.at(1).properties, "playerTeam"), 1);
}

TEST(NetworkRoom, WhenTheHostLeavesTheNextPlayerHostsAndActorNumbersKeepGrowing) {
    RoomsOnLoopback rooms;
    RoomClient& ana = rooms.InRoom("Ana", "Dunes");
    RoomClient& ben = rooms.InRoom("Ben", "Dunes");
    RoomClient& cy = rooms.InRoom("Cy", "Dunes");
    ana.room.LeaveRoom(false);
    ASSERT_TRUE(rooms.Until([&] { return ben.heard.Heard("host 2") && cy.heard.Heard("host 2"); }));
    EXPECT_TRUE(ben.room.IsMasterClient());
    EXPECT_TRUE(ben.heard.Heard("gone 1"));
    EXPECT_EQ(ana.heard.events.back(), "master");  // Back with the server, out of the room.
    EXPECT_FALSE(ana.room.InRoom());

    ana.room.JoinRoom("Dunes");
    ASSERT_TRUE(rooms.Until([&] { return ana.room.InRoom(); }));
    // Ana was actor 1 and gave that seat up by leaving with false. Numbers 1 to 3 have been handed
    // out, so she returns as 4.
    EXPECT_EQ(ana.room.LocalActorNumber(), 4);

    // One who leaves as inactive keeps its seat and its number, and comes back to it.
    cy.room.LeaveRoom(true);
    ASSERT_TRUE(rooms.Until([&] { return ben.heard.Heard("inactive 3"); }));
    // The list now runs Ben 2, Cy 3, Ana 4, so index 1 is Cy, whose seat still counts among the
    // players.
    EXPECT_TRUE(ben.room.Players().at(1).isInactive);
    cy.room.JoinRoom("Dunes");
    ASSERT_TRUE(rooms.Until([&] { return cy.room.InRoom(); }));
    EXPECT_EQ(cy.room.LocalActorNumber(), 3);
}

TEST(NetworkRoom, AnInactiveSeatIsLetGoOnceItsTimeIsUp) {
    // The time is cut to 50 ms so that the test can wait it out.
    RoomsOnLoopback rooms(server::RelayOptions{.hall = {.inactiveSeconds = 0.05}});
    RoomClient& host = rooms.InRoom("Ana", "Dunes", 2);
    RoomClient& guest = rooms.InRoom("Ben", "Dunes", 2);
    guest.room.LeaveRoom(true);
    ASSERT_TRUE(rooms.Until([&] { return host.heard.Heard("inactive 2"); }));
    // `Heard` searches the whole log, so this pair of waits also holds when both events arrive
    // together.
    ASSERT_TRUE(rooms.Until([&] { return host.heard.Heard("gone 2"); }));
    EXPECT_EQ(host.room.Players().size(), 1u);
    // The seat is free for another.
    RoomClient& next = rooms.InRoom("Cy", "Dunes", 2);
    // The seat is used again but its number is not: Cy gets 3, and 2 stays Ben's.
    EXPECT_EQ(next.room.LocalActorNumber(), 3);
}

TEST(NetworkRoom, OnlyTheHostSendsAPlayerAway) {
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.InRoom("Ana", "Dunes");
    RoomClient& ben = rooms.InRoom("Ben", "Dunes");
    RoomClient& cy = rooms.InRoom("Cy", "Dunes");

    EXPECT_FALSE(ben.room.CloseConnection(3));  // Refused at once by the service...
    // Gives a request that had slipped out the time to take effect before Cy is checked; without
    // it the check could pass too early.
    ASSERT_TRUE(rooms.Barrier(ben));
    EXPECT_TRUE(cy.room.InRoom());

    EXPECT_TRUE(host.room.CloseConnection(3));
    // Being sent away ends the connection to the server too, unlike `LeaveRoom`, after which a
    // client is back at "master".
    ASSERT_TRUE(rooms.Until([&] { return cy.room.State() == ClientState::Disconnected; }));
    EXPECT_EQ(cy.heard.events.back(), "disconnected: closed by the host");
    ASSERT_TRUE(rooms.Until([&] { return ben.heard.Heard("gone 3"); }));
    EXPECT_EQ(ben.room.Players().size(), 2u);
}

TEST(NetworkRoom, TheHostsSceneLoadsEverywhereAndClosesTheRoom) {
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.InRoom("Ana", "Dunes");
    RoomClient& guest = rooms.InRoom("Ben", "Dunes");
    host.room.SetAutomaticallySyncScene(true);
    guest.room.SetAutomaticallySyncScene(true);

    // Scene loads are the host's to start. The guest is refused at once, and the barrier then
    // shows that nothing reached the host.
    EXPECT_FALSE(guest.room.LoadLevel("Track01"));
    ASSERT_TRUE(rooms.Barrier(guest));
    EXPECT_FALSE(host.heard.Heard("load Track01"));

    ASSERT_TRUE(host.room.LoadLevel("Track01"));
    // The host hears the load inside its own `LoadLevel`; the guest has to wait for the relay.
    EXPECT_TRUE(host.heard.Heard("load Track01"));
    ASSERT_TRUE(rooms.Until([&] { return guest.heard.Heard("load Track01"); }));
    RoomClient& late = rooms.Connected("Cy");
    late.room.JoinRoom("Dunes");
    ASSERT_TRUE(
        rooms.Until([&] { return !late.heard.events.empty() && late.heard.events.back() != "master"; }));
    // The room has seats left, so it is the load that closed it. Full and closed rooms give the
    // same reason.
    EXPECT_EQ(late.heard.events.back(), "join failed: the room is full or closed");
}

TEST(NetworkRoom, ALostConnectionFreesTheSeatBeforeTheRaceAndKeepsItDuringIt) {
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.InRoom("Ana", "Dunes");
    RoomClient& early = rooms.InRoom("Ben", "Dunes");
    RoomClient& racer = rooms.InRoom("Cy", "Dunes");
    early.room.Disconnect();
    EXPECT_EQ(early.heard.events.back(), "disconnected: disconnected");
    ASSERT_TRUE(rooms.Until([&] { return host.heard.Heard("gone 2"); }));

    host.room.LoadLevel("Track01");
    // The host and the racer are on separate connections, with no order between them. Without this
    // the relay could see the racer drop before the load, and would free the seat with "gone 3"
    // instead of keeping it.
    ASSERT_TRUE(rooms.Barrier(host));
    racer.room.Disconnect();
    ASSERT_TRUE(rooms.Until([&] { return host.heard.Heard("inactive 3"); }));
    // It comes back to its seat, though the room is closed to newcomers.
    ASSERT_TRUE(racer.room.Connect());
    ASSERT_TRUE(rooms.Until([&] { return racer.room.State() == ClientState::ConnectedToMaster; }));
    // Set before joining, because the running scene is announced with the join and the last check
    // does not wait for it.
    racer.room.SetAutomaticallySyncScene(true);
    racer.room.JoinRoom("Dunes");
    ASSERT_TRUE(rooms.Until([&] { return racer.room.InRoom(); }));
    EXPECT_EQ(racer.room.LocalActorNumber(), 3);
    EXPECT_EQ(racer.heard.events.back(), "load Track01");  // Straight into the race under way.
}

TEST(NetworkRoom, TheSharedClockAgreesAcrossClientsWhoseOwnClocksDiffer) {
    RoomsOnLoopback rooms;
    // Makes a clock in seconds that is shifted by a fixed amount. With -5000 and +7000 the two
    // clients' own clocks lie 12000 seconds apart.
    const auto steady = [](double shift) {
        return [shift] {
            return shift +
                   std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    };
    // `Add` takes the clock and leaves connecting to the test, so both clients call `Connect`
    // below.
    RoomClient& a = rooms.Add("A", steady(-5000));
    RoomClient& b = rooms.Add("B", steady(+7000));
    ASSERT_TRUE(a.room.Connect() && b.room.Connect());
    ASSERT_TRUE(rooms.Until([&] { return a.heard.Heard("master") && b.heard.Heard("master"); }));
    // The pings after connecting settle it within a few milliseconds.
    EXPECT_TRUE(rooms.Until([&] { return std::abs(a.room.ServerTime() - b.room.ServerTime()) < 0.003; }));
    // Agreement alone would also hold if both followed one client's clock, so the value itself is
    // bounded as well.
    EXPECT_LT(a.room.ServerTime(), 1000);  // The relay's, not either client's.
}

}  // namespace
