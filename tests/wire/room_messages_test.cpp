/*
 * Encodes room messages and decodes them whole, cut short, lengthened, damaged or made up at
 * random. One list of samples for each direction feeds the round trip, and the client's list also
 * gives the random test its valid packets. Besides reading back what was written, the reader must
 * refuse a packet that is incomplete, over a limit or not in its shortest form.
 */
#include "wire/room_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace wire {
namespace {

// Covers seven types of value. All numbers are finite, since the reader refuses NaN and infinity,
// and the round trip compares with ==.
const Properties kProperties{{"GAMEMODE", std::int32_t{2}},
                             {"PASSWORD", std::string("z1$salt$hash")},
                             {"isPlayerReady", true},
                             {"lap", 1.5f},
                             {"start", 12345.678},
                             {"at", Vec3{1, -2, 3}},
                             {"turn", Quat{0.5f, 0.5f, -0.5f, 0.5f}}};

// Nothing compares this list with the message types, so a new one is tested only once it has a
// sample here. The sequence of 4'000'000'000 is above 2'147'483'647 and so would expose a reader
// that takes it for a signed number.
std::vector<ClientMessage> EveryClientMessage() {
    return {
        Hello{.nickname = "Ana", .rejoinToken = "abcdefghijklmnop"},
        SetNickname{"Bé"},
        JoinLobby{},
        LeaveLobby{},
        JoinRoom{.mode = JoinMode::JoinOrCreate,
                 .name = "Dunes",
                 .settings = {.maxPlayers = 4,
                              .isVisible = false,
                              .properties = kProperties,
                              .listedKeys = {"GAMEMODE"}},
                 .playerProperties = {{"joinPassword", std::string("proof")}}},
        JoinRandom{.expected = {{"PASSWORD", std::string()}}, .maxPlayers = 2},
        LeaveRoom{true},
        SetRoomProperties{kProperties},
        SetPlayerProperties{{{"playerTeam", std::int32_t{-1}}}},
        CloseConnection{3},
        LoadLevel{"Track01"},
        Instantiate{{.viewId = 1001, .owner = 1, .prefab = "Car/Drifter", .position = {1, 2, 3}, .group = 7}},
        Call{.sender = 2,
             .viewId = 1,
             .method = "Chat",
             .target = Target::Others,
             .arguments = {std::string("hi")}},
        Stream{.sender = 1, .viewId = 1001, .sequence = 4'000'000'000u, .values = {0.25f, Vec3{}, Quat{}}},
        Ping{1e9}};
}

std::vector<ServerMessage> EveryServerMessage() {
    const Player player{
        .actor = 2, .nickname = "Ben", .userId = "id", .properties = kProperties, .isInactive = true};
    return {
        Welcome{.userId = "id", .serverTime = 3.25},
        Farewell{"flooding"},
        LobbyJoined{},
        LobbyLeft{},
        RoomList{{{.name = "Dunes", .playerCount = 1, .maxPlayers = 4, .listed = kProperties},
                  {.name = "Gone", .isOpen = false, .removed = true}}},
        Refused{Failure::JoinRandom, "no open room fits"},
        RoomJoined{.created = true,
                   .name = "Dunes",
                   .settings = {.maxPlayers = 2},
                   .localActor = 2,
                   .host = 1,
                   .scene = "Track01",
                   .players = {player, player},
                   .objects = {{.viewId = 1001, .owner = 1, .prefab = "Car/Drifter"}}},
        RoomLeft{},
        PlayerEntered{player},
        PlayerLeft{.actor = 3, .isInactive = true},
        PlayerChanged{2, {{"isPlayerReady", false}}},
        RoomChanged{kProperties},
        HostChanged{2},
        Instantiated{{.viewId = 2001, .owner = 2}},
        LevelLoaded{"Track01"},
        CallEvent{.sender = 1, .sentTime = 9.5, .viewId = 1, .method = "StartCountdown", .arguments = {14.5}},
        StreamEvent{.sender = 1, .sentTime = 1, .viewId = 1001, .sequence = 9, .values = {1.0f}},
        Pong{1, 2}};
}

TEST(RoomMessages, EveryMessageComesBackAsItWentAndNoShorterPacketDoes) {
    for (const ClientMessage& message : EveryClientMessage()) {
        const Bytes packet = Encode(message);
        EXPECT_EQ(DecodeClientMessage(packet), message) << message.index();
        // Tries each shorter length, from the empty packet to one byte missing, so no message may
        // end in a part that can be left out.
        for (std::size_t size = 0; size < packet.size(); ++size) {
            EXPECT_FALSE(DecodeClientMessage(std::span(packet).first(size)))
                << message.index() << " cut at " << size;
        }
        // The reader must use up the packet: a single zero byte left over is enough for a refusal.
        Bytes longer = packet;
        longer.push_back(0);
        EXPECT_FALSE(DecodeClientMessage(longer)) << message.index();
    }
    for (const ServerMessage& message : EveryServerMessage()) {
        const Bytes packet = Encode(message);
        EXPECT_EQ(DecodeServerMessage(packet), message) << message.index();
        for (std::size_t size = 0; size < packet.size(); ++size) {
            EXPECT_FALSE(DecodeServerMessage(std::span(packet).first(size)))
                << message.index() << " cut at " << size;
        }
    }
}

TEST(RoomMessages, TheReaderRefusesWhatBreaksTheLimits) {
    // Makes a Call that is valid but for the arguments or method passed in, so that a refusal is
    // due to them.
    const auto call = [](Arguments arguments, std::string method = "Chat") {
        return Encode(ClientMessage{
            Call{.sender = 1, .viewId = 1, .method = std::move(method), .arguments = std::move(arguments)}});
    };
    // Properties hold a key only once, so two keys are encoded and the second is renamed in the
    // bytes. This changes every byte equal to 'b', so the packet must contain no other.
    Bytes duplicateKey = Encode(ClientMessage{SetRoomProperties{{{"a", true}, {"b", true}}}});
    std::ranges::replace(duplicateKey, std::uint8_t{'b'}, std::uint8_t{'a'});
    // The last byte 0x02 becomes 0x82 and 0x00 follows, which still adds up to 2 + 0 × 128 = 2.
    Bytes overlong = Encode(ClientMessage{CloseConnection{1}});
    overlong.back() |= 0x80;  // A varint of 2 in two bytes is not the shortest form.
    overlong.push_back(0);
    Bytes badType = Encode(ClientMessage{Ping{}});
    // The first byte tells the kind of message, and 200 is beyond the last kind.
    badType[0] = 200;
    Bytes badTarget = call({});
    // Without arguments the packet ends in the target and a count of 0, so the target is the last
    // byte but one. The index depends on the order in which a Call is written.
    badTarget[badTarget.size() - 2] = 7;
    Bytes badBool = Encode(ClientMessage{LeaveRoom{true}});
    badBool.back() = 2;

    // Sizes go just one over their limit. In the last case the bytes 0xff 0xff 0x03 give a count
    // of 127 + 127 × 128 + 3 × 16384 = 65535 with nothing behind it, so the reader must not take a
    // count at its word.
    const struct {
        const char* what;
        Bytes packet;
    } cases[] = {
        {"NaN", call({std::numeric_limits<float>::quiet_NaN()})},
        {"infinity", call({std::numeric_limits<double>::infinity()})},
        {"infinite vector", call({Vec3{0, std::numeric_limits<float>::infinity(), 0}})},
        {"long string", call({std::string(limits::kTextBytes + 1, 'x')})},
        {"long method", call({}, std::string(limits::kNameBytes + 1, 'x'))},
        {"many arguments", call(Arguments(limits::kArguments + 1, true))},
        {"not UTF-8", call({std::string("\xff\xfe")})},
        {"long nickname",
         Encode(ClientMessage{Hello{.nickname = std::string(limits::kNicknameBytes + 1, 'x')}})},
        {"many properties", Encode(ClientMessage{SetPlayerProperties{[] {
             Properties many;
             for (std::size_t i = 0; i <= limits::kPlayerProperties; ++i)
                 many.emplace(std::to_string(i), true);
             return many;
         }()}})},
        {"a key twice", duplicateKey},
        {"overlong varint", overlong},
        {"unknown message", badType},
        {"unknown target", badTarget},
        {"a bool of 2", badBool},
        {"oversized", Bytes(limits::kPacketBytes + 1, 0)},
        {"a count beyond the packet",
         Bytes{static_cast<std::uint8_t>(ClientMessage(SetRoomProperties{}).index()), 0xff, 0xff, 0x03}},
    };
    for (const auto& c : cases) EXPECT_FALSE(DecodeClientMessage(c.packet)) << c.what;
}

TEST(RoomMessages, RandomBytesNeverCrashTheReader) {
    // The fixed seed gives the same packets on each run, so a failure can be repeated.
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> size(0, 300), byte(0, 255);
    const std::vector<ClientMessage> valid = EveryClientMessage();
    for (int i = 0; i < 20'000; ++i) {
        Bytes packet;
        // Odd passes take the samples in turn, as i / 2 turns 1, 3, 5 into 0, 1, 2.
        if (i % 2 == 0) {
            packet.resize(static_cast<std::size_t>(size(random)));
            for (auto& b : packet) b = static_cast<std::uint8_t>(byte(random));
        } else {
            // A valid message with a few bytes changed: closer to what a reader must stand up to.
            packet = Encode(valid[static_cast<std::size_t>(i / 2) % valid.size()]);
            for (int flips = 0; flips < 3 && !packet.empty(); ++flips) {
                // The position drawn is at most 255, so only the first 256 bytes of a longer
                // packet can change.
                packet[static_cast<std::size_t>(byte(random)) % packet.size()] =
                    static_cast<std::uint8_t>(byte(random));
            }
        }
        // A changed packet may still be valid. Writing it again must then take as many bytes,
        // which would not hold if the reader accepted a number in a longer form than needed.
        if (const auto decoded = DecodeClientMessage(packet)) {
            EXPECT_EQ(Encode(*decoded).size(), packet.size());
        }
        DecodeServerMessage(packet);
    }
}

}  // namespace
}  // namespace wire
