/*
 * Runs a room relay on the loopback interface and checks what it passes on, what it drops and what
 * it says before it lets a connection go. RawPeer puts chosen bytes or messages in, while ordinary
 * RoomClient players share the room and record what reaches them. A RawPeer learns nothing until
 * it is polled, so the tests send first and then wait in an Until that polls it between checks. To
 * show that something was not passed on, several tests send an acceptable message after it on the
 * same ordered channel and wait for that one. The closing tests cover the relay inside a whole
 * Server, and room passwords.
 */
#include "server/rooms/room_relay.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/rooms/room_password.h"
#include "server/server.h"
#include "support/room_clients.h"
#include "support/temp_dir.h"

namespace server {
namespace {

using platform::CallInfo;
using platform::CallTarget;
using platform::RoomArguments;
using platform::RoomProperties;
using test::RoomClient;
using test::RoomsOnLoopback;

/// A client that sends whatever bytes it is given, as a broken or hostile game would.
class RawPeer {
public:
    // Only starts the handshake. ENet refuses to send to a peer that is not connected yet, so a
    // test waits for connected, which a later Poll sets, before its first Send.
    explicit RawPeer(int port) {
        host = enet_host_create(nullptr, 1, wire::kChannels, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = static_cast<enet_uint16>(port);
        peer = enet_host_connect(host, &address, wire::kChannels, 0);
    }
    // The peer is null once Poll has seen the connection end, and then there is nothing left to
    // close. Otherwise the relay is told at once, with no event to wait for, because the host is
    // destroyed on the next line.
    ~RawPeer() {
        if (peer) enet_peer_disconnect_now(peer, 0);
        enet_host_destroy(host);
    }

    // Takes the bytes as they are, so a test can send what Encode would not produce. Channel 0
    // carries the reliable packets, which ENet delivers in order; channel 1 carries the others,
    // which may be lost. Once a loss has been polled this does nothing.
    void Send(const wire::Bytes& bytes, bool reliable = true) {
        if (!peer) return;
        ENetPacket* packet =
            enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        enet_peer_send(peer, reliable ? 0 : 1, packet);
        // Sends the queued packet now. Without this it would wait for the next Poll.
        enet_host_flush(host);
    }
    void Send(const wire::ClientMessage& message, bool reliable = true) {
        Send(wire::Encode(message), reliable);
    }

    // Drains what has arrived and returns; the timeout of 0 means that it never waits for more.
    void Poll() {
        ENetEvent event{};
        while (enet_host_service(host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                // ENet resets the peer when it reports this event, so neither Send nor the
                // destructor may use it again. A connection attempt that fails also ends here,
                // with connected still false.
                peer = nullptr;
                lost = true;
            }
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                // Decoding reads the packet's own memory, so it comes before the packet is
                // destroyed. A packet that does not decode leaves nothing in heard.
                if (auto message =
                        wire::DecodeServerMessage({event.packet->data, event.packet->dataLength})) {
                    heard.push_back(std::move(*message));
                }
                // A received packet belongs to the receiver, so it is freed whether or not it was
                // decoded.
                enet_packet_destroy(event.packet);
            }
        }
    }

    // Searches from the newest message back and gives null when none of type M was heard. The
    // pointer leads into heard, so a later Poll that adds a message can leave it dangling.
    template <class M>
    const M* Last() const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
            if (const M* found = std::get_if<M>(&*it)) return found;
        }
        return nullptr;
    }

    bool connected = false;
    bool lost = false;
    std::vector<wire::ServerMessage> heard;

private:
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
};

/// A room of two real players, and a stranger who speaks raw bytes to the relay.
class RoomRelayUnderAttack : public testing::Test {
protected:
    // A budget this small lets a test overrun it with a short loop. The byte limits keep their
    // defaults, which the test of large calls relies on.
    RoomRelayUnderAttack() : rooms(RelayOptions{.messagesPerSecond = 100, .burst = 200}) {}

    void SetUp() override {
        // Both players record calls on view 1 as pairs of method and sender. The sender is the one
        // the client reports, so a call passed on under a false number would show up here.
        host.room.AttachView(
            1, {.onCall = [this](const std::string& method, const RoomArguments&, const CallInfo& info) {
                hostCalls.emplace_back(method, info.senderActor);
            }});
        guest.room.AttachView(
            1, {.onCall = [this](const std::string& method, const RoomArguments&, const CallInfo& info) {
                guestCalls.emplace_back(method, info.senderActor);
            }});
        ASSERT_TRUE(Until([&] { return stranger.connected; }));
    }

    // Polls the stranger before each check. With rooms.Until alone its connected, lost and heard
    // would never change.
    bool Until(const std::function<bool()>& done) {
        return rooms.Until([&] {
            stranger.Poll();
            return done();
        });
    }

    /// The stranger, greeted, in the players' room as actor 3.
    void StrangerJoins() {
        stranger.Send(wire::Hello{.nickname = "Eve"});
        stranger.Send(wire::JoinRoom{.mode = wire::JoinMode::Join, .name = "Dunes"});
        // Waits for both ends: the stranger's own answer and the host's list of three. Otherwise a
        // test could act before the players know of actor 3.
        ASSERT_TRUE(
            Until([&] { return stranger.Last<wire::RoomJoined>() && host.room.Players().size() == 3; }));
        ASSERT_EQ(stranger.Last<wire::RoomJoined>()->localActor, 3);
    }

    /// The two players still talk to each other.
    void PlayersStillPlay() {
        // Counts from the present length, since earlier calls stay in the list. It expects exactly
        // one more, so no other call to the guest may still be on its way.
        const std::size_t before = guestCalls.size();
        host.room.Call(1, "StillThere", CallTarget::Others, {});
        ASSERT_TRUE(Until([&] { return guestCalls.size() == before + 1; }));
        EXPECT_EQ(guestCalls.back(), (std::pair<std::string, int>("StillThere", 1)));
        // Two players means that the stranger must have left the room before this helper is
        // called.
        EXPECT_EQ(host.room.Players().size(), 2u);
    }

    // Members are built in this order, and it matters: the clients and the stranger's port come
    // from rooms, and entering one after the other makes Ana actor 1 and Ben actor 2. On the way
    // out the stranger goes before rooms.
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.InRoom("Ana", "Dunes");
    RoomClient& guest = rooms.InRoom("Ben", "Dunes");
    RawPeer stranger{rooms.relay.Port()};
    std::vector<std::pair<std::string, int>> hostCalls, guestCalls;
};

TEST_F(RoomRelayUnderAttack, RandomAndTruncatedPacketsLoseTheSenderItsConnectionOnly) {
    StrangerJoins();
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    wire::Bytes garbage(40);
    for (auto& b : garbage) b = static_cast<std::uint8_t>(byte(random));
    garbage[0] = 0xee;  // No message has that type.
    stranger.Send(garbage);
    ASSERT_TRUE(Until([&] { return stranger.lost; }));
    EXPECT_EQ(stranger.Last<wire::Farewell>()->reason, "a malformed message");
    ASSERT_TRUE(Until([&] { return host.heard.Heard("gone 3"); }));

    // Another, whose first message is cut short.
    RawPeer cut(rooms.relay.Port());
    const wire::Bytes hello = wire::Encode(wire::ClientMessage{wire::Hello{.nickname = "Eve"}});
    // The fixture's Until polls only the stranger, so a second raw peer needs a wait that polls it
    // instead.
    ASSERT_TRUE(rooms.Until([&] {
        cut.Poll();
        return cut.connected;
    }));
    // The last byte is left off, so the type is a known one but the content ends too early. This
    // peer never entered a room, so the players should notice nothing.
    cut.Send(wire::Bytes(hello.begin(), hello.end() - 1));
    ASSERT_TRUE(rooms.Until([&] {
        cut.Poll();
        return cut.lost;
    }));
    PlayersStillPlay();
}

TEST_F(RoomRelayUnderAttack, AMessageBeforeTheHelloOrOfAnotherVersionIsRefused) {
    // JoinLobby is well formed; what is refused is its place before any Hello.
    stranger.Send(wire::JoinLobby{});
    ASSERT_TRUE(Until([&] { return stranger.lost; }));
    EXPECT_EQ(stranger.Last<wire::Farewell>()->reason, "a hello comes first");

    RawPeer old(rooms.relay.Port());
    ASSERT_TRUE(rooms.Until([&] {
        old.Poll();
        return old.connected;
    }));
    // One above the current version, so the message itself decodes and only its number is wrong.
    old.Send(wire::Hello{.version = wire::kRoomProtocolVersion + 1});
    ASSERT_TRUE(rooms.Until([&] {
        old.Poll();
        return old.lost;
    }));
    EXPECT_EQ(old.Last<wire::Farewell>()->reason, "this game needs an update to play online");
}

TEST(RoomRelay, AConnectionThatNeverSaysHelloIsLetGo) {
    RoomsOnLoopback rooms(RelayOptions{.helloSeconds = 0.1});
    RawPeer silent(rooms.relay.Port());
    ASSERT_TRUE(rooms.Until([&] {
        silent.Poll();
        return silent.lost;
    }));
    // A failed connection attempt would also set lost. This shows that the connection stood first
    // and was ended afterwards.
    EXPECT_TRUE(silent.connected);
    EXPECT_EQ(silent.Last<wire::Farewell>()->reason, "no hello");
}

TEST_F(RoomRelayUnderAttack, AFloodIsCutOffAndTheOthersPlayOn) {
    StrangerJoins();
    // Even rounds go out reliably and odd ones unreliably, so both channels count towards the
    // limit. With 200 in hand and 100 more a second, 2000 messages would take about 18 seconds to
    // earn, and the loop sends them without a pause.
    for (int i = 0; i < 2000; ++i)
        stranger.Send(wire::Call{.sender = 3, .viewId = 1, .method = "Spam"}, i % 2 == 0);
    ASSERT_TRUE(Until([&] { return stranger.lost; }));
    EXPECT_EQ(stranger.Last<wire::Farewell>()->reason, "flooding");
    // The burst allowance got through, no more.
    EXPECT_LE(std::ranges::count(hostCalls, std::pair<std::string, int>("Spam", 3)), 200);
    PlayersStillPlay();
}

TEST_F(RoomRelayUnderAttack, ACallOrStreamInAnothersNameIsDropped) {
    // The host creates the car, so it belongs to actor 1, and a stream for it from actor 3 is not
    // the owner's.
    const platform::NetworkObject car = host.room.Instantiate("Car/Drifter", {}, {1, 0, 0, 0}, 0);
    std::vector<int> frames;
    guest.room.AttachView(car.viewId, {.readStream = [&](const RoomArguments&, const CallInfo& info) {
                              frames.push_back(info.senderActor);
                          }});
    StrangerJoins();
    // Four messages that must not pass, then one that may: a call as actor 1, a stream for a car
    // of another player, a stream as actor 1, and an object owned by actor 1. They are all
    // reliable and so arrive in order. Once Chat has come through, the four before it have been
    // dealt with.
    stranger.Send(wire::Call{.sender = 1, .viewId = 1, .method = "StartCountdown", .arguments = {1.0}});
    stranger.Send(wire::Stream{.sender = 3, .viewId = car.viewId, .sequence = 1000, .values = {1.0f}});
    stranger.Send(wire::Stream{.sender = 1, .viewId = car.viewId, .sequence = 1001, .values = {1.0f}});
    stranger.Send(wire::Instantiate{{.viewId = 1002, .owner = 1, .prefab = "Car/Fake"}});
    stranger.Send(wire::Call{.sender = 3, .viewId = 1, .method = "Chat", .arguments = {std::string("hi")}});
    ASSERT_TRUE(Until([&] { return guestCalls.size() == 1; }));
    // Only the call in its own name arrived, stamped with its own number.
    EXPECT_EQ(guestCalls[0], (std::pair<std::string, int>("Chat", 3)));
    EXPECT_EQ(hostCalls, guestCalls);
    // A 3 in this list would be the stranger's own stream for the host's car.
    EXPECT_TRUE(std::ranges::all_of(frames, [](int sender) { return sender == 1; }));
    // The guest may have heard of no object or of the real car. The check for empty comes first
    // because back() needs an element.
    EXPECT_TRUE(guest.heard.objects.empty() || guest.heard.objects.back().prefab != "Car/Fake");
    // Who keeps on trying is let go.
    for (int i = 0; i < 8; ++i) stranger.Send(wire::Call{.sender = 2, .viewId = 1, .method = "Forged"});
    ASSERT_TRUE(Until([&] { return stranger.lost; }));
    ASSERT_TRUE(Until([&] { return host.heard.Heard("gone 3"); }));
    // Actor 2 is the guest itself, so these calls claimed to come from the very player who would
    // have heard them.
    EXPECT_EQ(std::ranges::count(guestCalls, std::pair<std::string, int>("Forged", 2)), 0);
    PlayersStillPlay();
}

TEST_F(RoomRelayUnderAttack, AGuestCanNeitherSendPlayersAwayNorLoadTheScene) {
    // Both players follow the room's scene, so a LoadLevel that got through would show as a load
    // in what they heard.
    host.room.SetAutomaticallySyncScene(true);
    guest.room.SetAutomaticallySyncScene(true);
    StrangerJoins();
    stranger.Send(wire::CloseConnection{1});
    stranger.Send(wire::CloseConnection{2});
    stranger.Send(wire::LoadLevel{"Race"});
    // Sent last on the ordered channel: when both players have heard it, the three requests before
    // it have been handled.
    stranger.Send(wire::Call{.sender = 3, .viewId = 1, .method = "After"});
    ASSERT_TRUE(Until([&] { return hostCalls.size() == 1 && guestCalls.size() == 1; }));
    for (const RoomClient* player : {&host, &guest}) {
        EXPECT_TRUE(player->room.InRoom());
        EXPECT_EQ(player->room.Players().size(), 3u);
        EXPECT_FALSE(player->heard.Heard("load Race"));
        EXPECT_TRUE(player->room.CurrentRoom().isOpen);
    }
    // The room still takes players, and tells them of no scene.
    RoomClient& late = rooms.InRoom("Cy", "Dunes");
    late.room.SetAutomaticallySyncScene(true);
    ASSERT_TRUE(late.room.InRoom());
    EXPECT_EQ(late.room.LocalActorNumber(), 4);
    EXPECT_FALSE(late.heard.Heard("load Race"));
    // Unlike repeated forging, these three refused requests do not cost the connection.
    EXPECT_FALSE(stranger.lost);
}

TEST_F(RoomRelayUnderAttack, ACallerOverItsBytesIsCutShortAndLetGoIfItKeepsOn) {
    StrangerJoins();
    // Well under the count of messages, but ten kilobytes each.
    const wire::Call big{
        .sender = 3, .viewId = 1, .method = "Big", .arguments = wire::Arguments(20, std::string(500, 'x'))};
    // Measured from the encoded message, so that the bound below counts the framing as well as the
    // text.
    const double bigBytes = static_cast<double>(wire::Encode(wire::ClientMessage{big}).size());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 150; ++i) stranger.Send(big);
    // A small call after them says when they have all been handled; it may itself find the budget spent.
    auto markedAt = start;
    ASSERT_TRUE(rooms.Until(
        [&] {
            stranger.Poll();
            // A mark can be dropped like any other call, so a new one goes out every 100
            // milliseconds until one is heard. Ten a second stays well below the message rate.
            if (std::chrono::steady_clock::now() - markedAt > std::chrono::milliseconds(100)) {
                stranger.Send(wire::Call{.sender = 3, .viewId = 1, .method = "Mark"});
                markedAt = std::chrono::steady_clock::now();
            }
            return std::ranges::count(guestCalls, std::pair<std::string, int>("Mark", 3)) > 0;
        },
        std::chrono::seconds(30)));
    // The time runs from before the first send, so it covers the whole period in which the budget
    // could refill and the bound below is not too tight.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The fixture changed only the message limits, so the byte limits of a default RelayOptions
    // are those of the relay under test.
    const RelayOptions options;
    const auto through = std::ranges::count(guestCalls, std::pair<std::string, int>("Big", 3));
    EXPECT_GE(through, 1);
    EXPECT_LE(static_cast<double>(through),
              (options.byteBurst + options.bytesPerSecond * seconds) / bigBytes + 1);
    // Going over the byte budget once loses calls but not the connection. The second wave below is
    // what ends it.
    EXPECT_FALSE(stranger.lost);

    for (int i = 0; i < 250; ++i) stranger.Send(big);
    ASSERT_TRUE(rooms.Until(
        [&] {
            stranger.Poll();
            return stranger.lost;
        },
        std::chrono::seconds(30)));
    EXPECT_EQ(stranger.Last<wire::Farewell>()->reason, "flooding");
    ASSERT_TRUE(Until([&] { return host.heard.Heard("gone 3"); }));
    PlayersStillPlay();
}

TEST(RoomRelay, OnlyTheHostChangesWhatTheLobbyListsOfItsRoom) {
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.Connected("Ana");
    // TEAM_DOG is a property of the room but not a listed one, and the whole test turns on that
    // difference.
    host.room.CreateRoom(
        "Locked",
        {.customProperties = {{"PASSWORD", std::string("digest")}, {"GAMEMODE", 0}, {"TEAM_DOG", 0}},
         .listedProperties = {"PASSWORD", "GAMEMODE"}});
    ASSERT_TRUE(rooms.Until([&] { return host.room.InRoom(); }));
    RoomClient& guest = rooms.InRoom("Ben", "Locked");
    guest.room.SetRoomProperties({{"PASSWORD", std::string()}});
    guest.room.SetRoomProperties({{"GAMEMODE", 2}});
    // One listed name is enough to refuse the whole change. TEAM_DOG stays 0 here and does not
    // become 5, as the single change heard below shows.
    guest.room.SetRoomProperties({{"GAMEMODE", 3}, {"TEAM_DOG", 5}});
    // What the lobby does not show stays open to everyone.
    guest.room.SetRoomProperties({{"TEAM_DOG", 1}});
    const std::vector<RoomProperties> heard{{{"TEAM_DOG", 1}}};
    // The guest's changes arrive in order, so if one of the first three had been accepted it would
    // be in these lists ahead of TEAM_DOG 1. The sender hears its own accepted change too.
    ASSERT_TRUE(rooms.Until(
        [&] { return host.heard.roomChanges.size() == 1 && guest.heard.roomChanges.size() == 1; }));
    EXPECT_EQ(host.heard.roomChanges, heard);
    EXPECT_EQ(guest.heard.roomChanges, heard);

    host.room.SetRoomProperties({{"GAMEMODE", 2}});
    ASSERT_TRUE(rooms.Until([&] { return guest.heard.roomChanges.size() == 2; }));
    // A late visitor gets the room as the relay holds it: the digest untouched, GAMEMODE from the
    // host and TEAM_DOG from the guest.
    RoomClient& late = rooms.InRoom("Cy", "Locked");
    EXPECT_EQ(late.room.RoomCustomProperties(),
              (RoomProperties{{"PASSWORD", std::string("digest")}, {"GAMEMODE", 2}, {"TEAM_DOG", 1}}));
}

TEST(RoomRelay, ANewHostHearsWhatThePlayersProvedBeforeItHearsItIsTheHost) {
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.InRoom("Ana", "Dunes");
    // The heir is a raw peer because the test needs the order of the messages, which heard keeps.
    // It enters second and so is actor 2.
    RawPeer heir(rooms.relay.Port());
    const auto until = [&](const std::function<bool()>& done) {
        return rooms.Until([&] {
            heir.Poll();
            return done();
        });
    };
    ASSERT_TRUE(until([&] { return heir.connected; }));
    heir.Send(wire::Hello{.nickname = "Ben"});
    heir.Send(wire::JoinRoom{.mode = wire::JoinMode::Join, .name = "Dunes"});
    ASSERT_TRUE(until([&] { return heir.Last<wire::RoomJoined>() != nullptr; }));
    // They enter one at a time, each waited for, which makes Cy actor 3 and Di actor 4. The proof
    // is set before JoinRoom, so it is there on entry.
    for (const std::string name : {"Cy", "Di"}) {
        RoomClient& player = rooms.Connected(name);
        player.room.SetLocalPlayerProperties({{"joinPassword", name + "'s proof"}});
        player.room.JoinRoom("Dunes");
        ASSERT_TRUE(rooms.Until([&] { return player.room.InRoom(); }));
    }
    ASSERT_TRUE(until([&] { return host.room.Players().size() == 4; }));
    host.room.LeaveRoom(false);
    ASSERT_TRUE(until([&] { return heir.Last<wire::HostChanged>() != nullptr; }));
    EXPECT_EQ(heir.Last<wire::HostChanged>()->host, 2);
    std::map<int, std::string> proved;
    for (const wire::ServerMessage& message : heir.heard) {
        // Stops at the first HostChanged: a proof that came only after it is not collected, and
        // the comparison below then fails.
        if (std::holds_alternative<wire::HostChanged>(message)) break;
        const auto* changed = std::get_if<wire::PlayerChanged>(&message);
        if (!changed || !changed->changed.contains("joinPassword")) continue;
        proved[changed->actor] = std::get<std::string>(changed->changed.at("joinPassword"));
    }
    EXPECT_EQ(proved, (std::map<int, std::string>{{3, "Cy's proof"}, {4, "Di's proof"}}));
}

TEST(RoomRelay, TheLobbyHearsOfABusyRoomOnlyEveryFewTenthsOfASecond) {
    RoomsOnLoopback rooms;
    RoomClient& visitor = rooms.Connected("Vi");
    ASSERT_TRUE(visitor.room.JoinLobby());
    // The first report answers JoinLobby. It comes before the clock starts, so it is left out of
    // the count below.
    ASSERT_TRUE(rooms.Until([&] { return visitor.heard.reports.size() == 1; }));
    const auto start = std::chrono::steady_clock::now();
    RoomClient& host = rooms.Connected("Ana");
    host.room.CreateRoom("Dunes", {.customProperties = {{"GAMEMODE", 0}}, .listedProperties = {"GAMEMODE"}});
    ASSERT_TRUE(rooms.Until([&] { return host.room.InRoom(); }));
    // A listed property that changes as fast as the room hears it.
    constexpr int kLast = 40;
    for (int mode = 1; mode <= kLast; ++mode) {
        host.room.SetRoomProperties({{"GAMEMODE", mode}});
        // Waits until the host sees each value, so the 40 changes are handled one by one and
        // cannot merge on their way to the relay.
        ASSERT_TRUE(rooms.Until(
            [&] { return platform::Property<int>(host.room.RoomCustomProperties(), "GAMEMODE") == mode; }));
    }
    // Gives no value unless the newest report holds just this room, and no value never equals
    // kLast. It needs at least one report, which the wait above has ensured.
    const auto listed = [&] {
        const auto& last = visitor.heard.reports.back();
        return last.size() == 1 && last[0].name == "Dunes"
                   ? platform::Property<int>(last[0].listedProperties, "GAMEMODE")
                   : std::nullopt;
    };
    ASSERT_TRUE(rooms.Until([&] { return listed() == kLast; }));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Each report after the first holds the one room that changed, as it stood then.
    const auto reports = static_cast<double>(visitor.heard.reports.size() - 1);
    // The extra 1 is there because reports at both ends of a span outnumber the gaps between them.
    // If the interval were 0.5 seconds and the test took 2, up to 5 reports would pass.
    EXPECT_LE(reports, seconds / HallLimits{}.lobbyReportSeconds + 1);
    for (std::size_t i = 1; i < visitor.heard.reports.size(); ++i) {
        ASSERT_EQ(visitor.heard.reports[i].size(), 1u);
        EXPECT_EQ(visitor.heard.reports[i][0].name, "Dunes");
    }
}

TEST(RoomRelay, TheServerHasItsRoomsOnTheUdpPortOfItsHttpsPortsNumber) {
    const test::TempDir data;
    const Server server({.dataDirectory = data.Path()});
    RoomClient client(server.Port(), "Ana");
    ASSERT_TRUE(client.room.Connect());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // There is no RoomsOnLoopback here to do the polling, so the test polls the client itself. The
    // deadline ends the loop if no connection comes, and the check after it then fails.
    while (client.room.State() != platform::ClientState::ConnectedToMaster &&
           std::chrono::steady_clock::now() < deadline) {
        client.room.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(client.room.State(), platform::ClientState::ConnectedToMaster);
}

TEST(RoomPassword, TheDigestOpensNothingAndTheProofGoesToTheHostAlone) {
    const std::string digest = platform::PasswordDigest("open sesame");
    EXPECT_EQ(digest.find("open sesame"), std::string::npos);
    EXPECT_NE(digest, platform::PasswordDigest("open sesame"));  // Salted anew.
    // No password gives an empty digest, and an empty digest is what marks an open room further
    // down.
    EXPECT_TRUE(platform::PasswordDigest("").empty());
    EXPECT_TRUE(platform::PasswordOpens("open sesame", digest));
    EXPECT_FALSE(platform::PasswordOpens("Open sesame", digest));
    // A visitor who read the digest can pass neither check with it.
    EXPECT_FALSE(platform::PasswordOpens(digest, digest));
    EXPECT_FALSE(platform::ProofOpens(digest, digest));
    EXPECT_FALSE(platform::ProofOpens("", digest));
    // The proof is made from the password and this digest together, so it is checked against the
    // same digest.
    const std::string proof = platform::PasswordProof("open sesame", digest);
    EXPECT_TRUE(platform::ProofOpens(proof, digest));
    EXPECT_EQ(digest.find(proof), std::string::npos);
    EXPECT_TRUE(platform::ProofOpens("anything", ""));  // An open room.

    RoomsOnLoopback rooms;
    RoomClient& host = rooms.Connected("Ana");
    host.room.CreateRoom("Locked",
                         {.customProperties = {{"PASSWORD", digest}}, .listedProperties = {"PASSWORD"}});
    ASSERT_TRUE(rooms.Until([&] { return host.room.InRoom(); }));
    RoomClient& first = rooms.InRoom("Ben", "Locked");
    RoomClient& joiner = rooms.Connected("Cy");
    joiner.room.SetLocalPlayerProperties({{"joinPassword", proof}});
    joiner.room.JoinRoom("Locked");
    // The host has seen Ben and then Cy enter, while Ben has seen only Cy. That is why Cy is entry
    // 1 for the host and entry 0 for Ben.
    ASSERT_TRUE(
        rooms.Until([&] { return host.heard.entered.size() == 2 && first.heard.entered.size() == 1; }));
    EXPECT_EQ(platform::Property<std::string>(host.heard.entered[1].properties, "joinPassword"), proof);
    EXPECT_FALSE(first.heard.entered[0].properties.contains("joinPassword"));
    // The second property is an ordinary one, so the relay has to take the proof out of a mixed
    // change.
    joiner.room.SetLocalPlayerProperties({{"joinPassword", std::string("again")}, {"isPlayerReady", true}});
    ASSERT_TRUE(rooms.Barrier(joiner));
    for (const auto& [actor, changed] : first.heard.playerChanges)
        EXPECT_FALSE(changed.contains("joinPassword"));
    // Searches the pairs by their first part, the actor number; Cy is actor 3.
    const auto seen =
        std::ranges::find(host.heard.playerChanges, 3, &std::pair<int, platform::RoomProperties>::first);
    ASSERT_NE(seen, host.heard.playerChanges.end());
    EXPECT_EQ(platform::Property<std::string>(seen->second, "joinPassword"), "again");
    // When the host leaves, the new one is told what the players present proved.
    host.room.LeaveRoom(false);
    // Ben now hosts and Cy is second in his list. The size is checked before players[1] is read.
    // The value must be the latest one, "again", and not the proof given on entry.
    ASSERT_TRUE(rooms.Until([&] {
        const auto players = first.room.Players();
        return first.room.IsMasterClient() && players.size() == 2 &&
               platform::Property<std::string>(players[1].properties, "joinPassword") == "again";
    }));
}

}  // namespace
}  // namespace server
