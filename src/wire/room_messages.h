#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

// The messages of the room service, as the game and its relay put them into datagrams. One message is one
// packet: a type byte, then its fields in order. Integers are little-endian varints (signed ones zigzagged),
// floats are IEEE single or double, strings and lists carry their length first. The reader bounds every
// length and count below and refuses the whole packet at the first thing out of place, so that what it
// hands on is always within these limits.
namespace wire {

/// Raised whenever a message changes its form. A client of another version is refused at its hello.
inline constexpr std::uint16_t kRoomProtocolVersion = 1;

namespace limits {
inline constexpr std::size_t kPacketBytes = 8 * 1024;
inline constexpr std::size_t kNicknameBytes = 32;
inline constexpr std::size_t kRoomNameBytes = 64;
inline constexpr std::size_t kKeyBytes = 32;       ///< Of a property.
inline constexpr std::size_t kTextBytes = 512;     ///< Of a string value: a chat line, a password digest.
inline constexpr std::size_t kNameBytes = 64;      ///< Of a method, a prefab, a scene.
inline constexpr std::size_t kMessageBytes = 256;  ///< Of an explanation from the relay.
inline constexpr std::size_t kUserIdBytes = 64;
inline constexpr std::size_t kRoomProperties = 32;
inline constexpr std::size_t kPlayerProperties = 16;
inline constexpr std::size_t kArguments = 24;
inline constexpr std::size_t kPlayersPerRoom = 16;
inline constexpr std::size_t kObjectsPerRoom = 256;
inline constexpr std::size_t kRoomsPerReport = 64;  ///< A longer list goes in several reports.
}  // namespace limits

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;
    bool operator==(const Quat&) const = default;
};

/// Never a NaN or an infinity: the reader refuses those.
using Value = std::variant<bool, std::int32_t, float, double, std::string, Vec3, Quat>;
using Properties = std::map<std::string, Value, std::less<>>;
using Arguments = std::vector<Value>;

struct RoomSettings {
    std::uint8_t maxPlayers = 0;  ///< 0 takes the relay's most.
    bool isVisible = true;
    bool isOpen = true;
    Properties properties;
    std::vector<std::string> listedKeys;  ///< Those of `properties` that the lobby shows.
};

struct RoomListing {
    std::string name;
    std::uint8_t playerCount = 0;
    std::uint8_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    bool removed = false;
    Properties listed;
};

struct Player {
    std::int32_t actor = 0;
    std::string nickname;
    std::string userId;
    Properties properties;
    bool isInactive = false;
};

struct Object {
    std::int32_t viewId = 0;
    std::int32_t owner = 0;
    std::string prefab;
    Vec3 position;
    Quat rotation;
    std::int32_t group = 0;
};

enum class Target : std::uint8_t { All, Others };

// What a client asks.

struct Hello {
    std::uint16_t version = kRoomProtocolVersion;
    std::string nickname;
    /// Random bytes of the client's own, kept secret: it takes an inactive seat back with them, and the
    /// others see only the relay's digest of them as its user id.
    std::string rejoinToken;
};
struct SetNickname {
    std::string nickname;
};
struct JoinLobby {};
struct LeaveLobby {};
enum class JoinMode : std::uint8_t { Create, Join, JoinOrCreate };
struct JoinRoom {
    JoinMode mode = JoinMode::Join;
    std::string name;
    RoomSettings settings;        ///< For a room that this makes.
    Properties playerProperties;  ///< The joining player's, set before it joined.
};
struct JoinRandom {
    Properties expected;
    std::uint8_t maxPlayers = 0;
    Properties playerProperties;
};
struct LeaveRoom {
    bool becomeInactive = false;
};
struct SetRoomProperties {
    Properties changed;
};
struct SetPlayerProperties {
    Properties changed;
};
struct CloseConnection {
    std::int32_t actor = 0;
};
struct LoadLevel {
    std::string scene;
};
struct Instantiate {
    Object object;  ///< Its owner must be the sender, its view one of the sender's.
};
struct Call {
    std::int32_t sender = 0;  ///< Who the client says it is; the relay drops the call unless that is true.
    std::int32_t viewId = 0;
    std::string method;
    Target target = Target::All;
    Arguments arguments;
};
struct Stream {
    std::int32_t sender = 0;  ///< As for a call.
    std::int32_t viewId = 0;
    std::uint32_t sequence = 0;  ///< Rises with every frame of this view; older ones are dropped.
    Arguments values;
};
struct Ping {
    double clientTime = 0;
};

using ClientMessage = std::variant<Hello, SetNickname, JoinLobby, LeaveLobby, JoinRoom, JoinRandom, LeaveRoom,
                                   SetRoomProperties, SetPlayerProperties, CloseConnection, LoadLevel,
                                   Instantiate, Call, Stream, Ping>;

// What the relay tells.

struct Welcome {
    std::uint16_t version = kRoomProtocolVersion;
    std::string userId;
    double serverTime = 0;
};
/// The relay is about to close the connection, and why.
struct Farewell {
    std::string reason;
};
struct LobbyJoined {};
struct LobbyLeft {};
/// The rooms that changed since the last report; the first report after joining the lobby holds all.
struct RoomList {
    std::vector<RoomListing> rooms;
};
enum class Failure : std::uint8_t { Create, Join, JoinRandom };
struct Refused {
    Failure request = Failure::Join;
    std::string message;
};
struct RoomJoined {
    bool created = false;
    std::string name;
    RoomSettings settings;
    std::int32_t localActor = 0;
    std::int32_t host = 0;
    std::string scene;  ///< The host's last loaded scene; empty before the first.
    std::vector<Player> players;
    std::vector<Object> objects;
};
struct RoomLeft {};
struct PlayerEntered {
    Player player;
};
struct PlayerLeft {
    std::int32_t actor = 0;
    bool isInactive = false;
};
struct PlayerChanged {
    std::int32_t actor = 0;
    Properties changed;
};
struct RoomChanged {
    Properties changed;
};
struct HostChanged {
    std::int32_t host = 0;
};
struct Instantiated {
    Object object;
};
struct LevelLoaded {
    std::string scene;
};
struct CallEvent {
    std::int32_t sender = 0;
    double sentTime = 0;
    std::int32_t viewId = 0;
    std::string method;
    Arguments arguments;
};
struct StreamEvent {
    std::int32_t sender = 0;
    double sentTime = 0;
    std::int32_t viewId = 0;
    std::uint32_t sequence = 0;
    Arguments values;
};
struct Pong {
    double clientTime = 0;
    double serverTime = 0;
};

using ServerMessage = std::variant<Welcome, Farewell, LobbyJoined, LobbyLeft, RoomList, Refused, RoomJoined,
                                   RoomLeft, PlayerEntered, PlayerLeft, PlayerChanged, RoomChanged,
                                   HostChanged, Instantiated, LevelLoaded, CallEvent, StreamEvent, Pong>;

using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const ClientMessage& message);
Bytes Encode(const ServerMessage& message);

/// Nothing for a packet that is malformed, truncated, too long, carries trailing bytes, a non-finite number
/// or text that is not UTF-8, or breaks one of the limits.
std::optional<ClientMessage> DecodeClientMessage(std::span<const std::uint8_t> packet);
std::optional<ServerMessage> DecodeServerMessage(std::span<const std::uint8_t> packet);

/// The ENet channels of the service.
enum class Channel : std::uint8_t { Reliable, Stream };
inline constexpr std::size_t kChannels = 2;

}  // namespace wire
