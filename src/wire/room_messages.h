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
/// Room for the largest message, a room's whole state for a joiner, within the bounds below.
inline constexpr std::size_t kPacketBytes = 32 * 1024;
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
inline constexpr std::size_t kObjectsPerRoom = 64;
inline constexpr std::size_t kRoomsPerReport = 12;  ///< A longer list goes in several reports.
/// What all the properties of a room, and of a player, may hold together, as `PropertyBytes` counts.
inline constexpr std::size_t kRoomPropertyBytes = 2048;
inline constexpr std::size_t kPlayerPropertyBytes = 1024;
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
    bool operator==(const RoomSettings&) const = default;
};

struct RoomListing {
    std::string name;
    std::uint8_t playerCount = 0;
    std::uint8_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    bool removed = false;
    Properties listed;
    bool operator==(const RoomListing&) const = default;
};

struct Player {
    std::int32_t actor = 0;
    std::string nickname;
    std::string userId;
    Properties properties;
    bool isInactive = false;
    bool operator==(const Player&) const = default;
};

struct Object {
    std::int32_t viewId = 0;
    std::int32_t owner = 0;
    std::string prefab;
    Vec3 position;
    Quat rotation;
    std::int32_t group = 0;
    bool operator==(const Object&) const = default;
};

enum class Target : std::uint8_t { All, Others };

// What a client asks.

struct Hello {
    std::uint16_t version = kRoomProtocolVersion;
    std::string nickname;
    /// Random bytes of the client's own, kept secret: it takes an inactive seat back with them, and the
    /// others see only the relay's digest of them as its user id.
    std::string rejoinToken;
    bool operator==(const Hello&) const = default;
};
struct SetNickname {
    std::string nickname;
    bool operator==(const SetNickname&) const = default;
};
struct JoinLobby {
    bool operator==(const JoinLobby&) const = default;
};
struct LeaveLobby {
    bool operator==(const LeaveLobby&) const = default;
};
enum class JoinMode : std::uint8_t { Create, Join, JoinOrCreate };
struct JoinRoom {
    JoinMode mode = JoinMode::Join;
    std::string name;
    RoomSettings settings;        ///< For a room that this makes.
    Properties playerProperties;  ///< The joining player's, set before it joined.
    bool operator==(const JoinRoom&) const = default;
};
struct JoinRandom {
    Properties expected;
    std::uint8_t maxPlayers = 0;
    Properties playerProperties;
    bool operator==(const JoinRandom&) const = default;
};
struct LeaveRoom {
    bool becomeInactive = false;
    bool operator==(const LeaveRoom&) const = default;
};
struct SetRoomProperties {
    Properties changed;
    bool operator==(const SetRoomProperties&) const = default;
};
struct SetPlayerProperties {
    Properties changed;
    bool operator==(const SetPlayerProperties&) const = default;
};
struct CloseConnection {
    std::int32_t actor = 0;
    bool operator==(const CloseConnection&) const = default;
};
struct LoadLevel {
    std::string scene;
    bool operator==(const LoadLevel&) const = default;
};
struct Instantiate {
    Object object;  ///< Its owner must be the sender, its view one of the sender's.
    bool operator==(const Instantiate&) const = default;
};
struct Call {
    std::int32_t sender = 0;  ///< Who the client says it is; the relay drops the call unless that is true.
    std::int32_t viewId = 0;
    std::string method;
    Target target = Target::All;
    Arguments arguments;
    bool operator==(const Call&) const = default;
};
struct Stream {
    std::int32_t sender = 0;  ///< As for a call.
    std::int32_t viewId = 0;
    std::uint32_t sequence = 0;  ///< Rises with every frame of this view; older ones are dropped.
    Arguments values;
    bool operator==(const Stream&) const = default;
};
struct Ping {
    double clientTime = 0;
    bool operator==(const Ping&) const = default;
};

using ClientMessage = std::variant<Hello, SetNickname, JoinLobby, LeaveLobby, JoinRoom, JoinRandom, LeaveRoom,
                                   SetRoomProperties, SetPlayerProperties, CloseConnection, LoadLevel,
                                   Instantiate, Call, Stream, Ping>;

// What the relay tells.

struct Welcome {
    std::uint16_t version = kRoomProtocolVersion;
    std::string userId;
    double serverTime = 0;
    bool operator==(const Welcome&) const = default;
};
/// The relay is about to close the connection, and why.
struct Farewell {
    std::string reason;
    bool operator==(const Farewell&) const = default;
};
struct LobbyJoined {
    bool operator==(const LobbyJoined&) const = default;
};
struct LobbyLeft {
    bool operator==(const LobbyLeft&) const = default;
};
/// The rooms that changed since the last report; the first report after joining the lobby holds all.
struct RoomList {
    std::vector<RoomListing> rooms;
    bool operator==(const RoomList&) const = default;
};
enum class Failure : std::uint8_t { Create, Join, JoinRandom };
struct Refused {
    Failure request = Failure::Join;
    std::string message;
    bool operator==(const Refused&) const = default;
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
    bool operator==(const RoomJoined&) const = default;
};
struct RoomLeft {
    bool operator==(const RoomLeft&) const = default;
};
struct PlayerEntered {
    Player player;
    bool operator==(const PlayerEntered&) const = default;
};
struct PlayerLeft {
    std::int32_t actor = 0;
    bool isInactive = false;
    bool operator==(const PlayerLeft&) const = default;
};
struct PlayerChanged {
    std::int32_t actor = 0;
    Properties changed;
    bool operator==(const PlayerChanged&) const = default;
};
struct RoomChanged {
    Properties changed;
    bool operator==(const RoomChanged&) const = default;
};
struct HostChanged {
    std::int32_t host = 0;
    bool operator==(const HostChanged&) const = default;
};
struct Instantiated {
    Object object;
    bool operator==(const Instantiated&) const = default;
};
struct LevelLoaded {
    std::string scene;
    bool operator==(const LevelLoaded&) const = default;
};
struct CallEvent {
    std::int32_t sender = 0;
    double sentTime = 0;
    std::int32_t viewId = 0;
    std::string method;
    Arguments arguments;
    bool operator==(const CallEvent&) const = default;
};
struct StreamEvent {
    std::int32_t sender = 0;
    double sentTime = 0;
    std::int32_t viewId = 0;
    std::uint32_t sequence = 0;
    Arguments values;
    bool operator==(const StreamEvent&) const = default;
};
struct Pong {
    double clientTime = 0;
    double serverTime = 0;
    bool operator==(const Pong&) const = default;
};

using ServerMessage = std::variant<Welcome, Farewell, LobbyJoined, LobbyLeft, RoomList, Refused, RoomJoined,
                                   RoomLeft, PlayerEntered, PlayerLeft, PlayerChanged, RoomChanged,
                                   HostChanged, Instantiated, LevelLoaded, CallEvent, StreamEvent, Pong>;

using Bytes = std::vector<std::uint8_t>;

/// About what `properties` take on the wire: their keys, and their values with a string's text.
std::size_t PropertyBytes(const Properties& properties);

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
