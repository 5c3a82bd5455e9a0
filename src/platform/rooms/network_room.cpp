/*
 * Runs a client's side of a relay connection, or hands each call to an offline room while offline
 * mode is on. A request checks the state, encodes a packet and gives it to the link; what comes
 * back is read in Poll, which passes packets to Receive, where the state and the room change and
 * listeners are told. Connecting goes from an optional name lookup on another thread to StartLink,
 * then a hello, and ends with the relay's welcome. Disconnect, Dropped and the switch to offline
 * mode clear link, room and state together, before listeners hear of it, since a listener may call
 * back in.
 */
#include "platform/rooms/network_room.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "platform/rooms/room_link.h"
#include "platform/rooms/wire_values.h"

namespace platform {
namespace {

// At one ping a second this spans about eight seconds, after which an old short round trip no
// longer rules the estimate.
constexpr int kSamplesKept = 8;
constexpr int kQuickPings = 6;  ///< Sent a frame apart after connecting, so that the clock settles at once.
constexpr double kPingSeconds = 1;
/// How much of the gap to the best estimate the shared clock closes at each sample.
constexpr double kClockSmoothing = 0.3;
// Also the token's length in letters, since each random byte is turned into one letter.
constexpr std::size_t kRejoinTokenBytes = 16;

// Join casts these to wire::JoinMode, so their order must match that type's values.
enum JoinModeIndex { kCreate, kJoin, kJoinOrCreate };

/// Cut to the wire's limit without splitting a character.
std::string Shortened(std::string text, std::size_t most) {
    if (text.size() <= most) return text;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to where one
    // begins. With a limit of 2, the bytes 61 C3 A9 would be cut before A9; end steps back to 1
    // and only 61 remains.
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

}  // namespace

/// A server's name being looked up on a thread of its own, since that may take seconds. The thread owns a
/// share of it, so that the room may forget it meanwhile.
struct NetworkRoom::Resolution {
    // Guards the two fields below, which the lookup thread writes and AwaitResolution reads.
    std::mutex mutex;
    bool done = false;
    // Still empty once done is set means that the name was not found.
    std::optional<std::uint32_t> address;
};

/// Passes on what the offline room tells, as this service's own.
class NetworkRoom::OfflineEcho final : public RoomListener {
public:
    explicit OfflineEcho(NetworkRoom& room) : room(room) {}

    void OnConnectedToMaster() override {
        room.Tell([](RoomListener& l) { l.OnConnectedToMaster(); });
    }
    void OnDisconnected(const std::string& reason) override {
        room.Tell([&](RoomListener& l) { l.OnDisconnected(reason); });
    }
    void OnJoinedLobby() override {
        room.Tell([](RoomListener& l) { l.OnJoinedLobby(); });
    }
    void OnLeftLobby() override {
        room.Tell([](RoomListener& l) { l.OnLeftLobby(); });
    }
    void OnRoomListUpdate(const std::vector<RoomInfo>& changed) override {
        room.Tell([&](RoomListener& l) { l.OnRoomListUpdate(changed); });
    }
    void OnCreatedRoom() override {
        room.Tell([](RoomListener& l) { l.OnCreatedRoom(); });
    }
    void OnCreateRoomFailed(const std::string& message) override {
        room.Tell([&](RoomListener& l) { l.OnCreateRoomFailed(message); });
    }
    void OnJoinedRoom() override {
        room.Tell([](RoomListener& l) { l.OnJoinedRoom(); });
    }
    void OnJoinRoomFailed(const std::string& message) override {
        room.Tell([&](RoomListener& l) { l.OnJoinRoomFailed(message); });
    }
    void OnJoinRandomFailed(const std::string& message) override {
        room.Tell([&](RoomListener& l) { l.OnJoinRandomFailed(message); });
    }
    void OnLeftRoom() override {
        room.Tell([](RoomListener& l) { l.OnLeftRoom(); });
    }
    void OnPlayerPropertiesUpdate(const RoomPlayer& player, const RoomProperties& changed) override {
        room.Tell([&](RoomListener& l) { l.OnPlayerPropertiesUpdate(player, changed); });
    }
    void OnRoomPropertiesUpdate(const RoomProperties& changed) override {
        room.Tell([&](RoomListener& l) { l.OnRoomPropertiesUpdate(changed); });
    }
    void OnLoadLevel(const std::string& scene) override {
        room.Tell([&](RoomListener& l) { l.OnLoadLevel(scene); });
    }

private:
    NetworkRoom& room;
};

// Members are initialised in the order the class declares them, so options must stay declared
// ahead of offline, which is built from options.clock.
NetworkRoom::NetworkRoom(NetworkRoomOptions wanted)
    : options(std::move(wanted)), offline(options.clock), echo(std::make_unique<OfflineEcho>(*this)) {
    if (!options.clock) {
        // Counts seconds from the construction of this room, so local times start near zero.
        options.clock = [start = std::chrono::steady_clock::now()] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
    }
    offline.AddListener(*echo);
    rejoinToken.resize(kRejoinTokenBytes);
    // sodium_init returns 1 if the library was already set up, as for a second room in one
    // process, hence the test for zero or more.
    if (sodium_init() >= 0) randombytes_buf(rejoinToken.data(), rejoinToken.size());
    // The relay takes text only; the token is its own, so any text of enough letters will do.
    for (char& c : rejoinToken) c = static_cast<char>('a' + static_cast<unsigned char>(c) % 26);
}

// echo is declared after offline and so is destroyed before it; without this the offline room
// would still list a dead listener.
NetworkRoom::~NetworkRoom() { offline.RemoveListener(*echo); }

ClientState NetworkRoom::State() const { return Online() ? state : offline.State(); }

void NetworkRoom::SetOfflineMode(bool value) {
    if (value == IsOfflineMode()) return;
    // Going offline drops the connection without the OnLeftRoom and OnDisconnected that Disconnect
    // tells.
    if (value && (link || resolution)) {
        resolution.reset();
        // The race without a network needs nothing of the relay.
        link.reset();
        ForgetRoom();
        state = ClientState::Disconnected;
    }
    offline.SetOfflineMode(value);
}

// True means only that an attempt has begun; OnConnectedToMaster follows when the welcome arrives
// in a later Poll.
bool NetworkRoom::Connect() {
    if (!Online()) return offline.Connect();
    if (link || resolution) return false;
    // Otherwise Dropped could give the last connection's reason for the end of this one.
    farewell.clear();
    // A server started again since has a clock of its own.
    samples.clear();
    // While empty, the next welcome or time sample sets the offset outright instead of easing
    // towards it.
    clockOffset.reset();
    pingsSent = 0;
    // A numeric address needs no thread. StartLink then runs inside this call, so a failure tells
    // OnDisconnected before Connect returns.
    if (const auto address = RoomLink::NumericAddress(options.host))
        return StartLink(*address, static_cast<std::uint16_t>(options.port));
    state = ClientState::Connecting;
    resolution = std::make_shared<Resolution>();
    // The thread captures its share of the lookup and a copy of the name, not this, so it may
    // outlive the room.
    std::thread([lookup = resolution, name = options.host] {
        const std::optional<std::uint32_t> found = RoomLink::LookUp(name);
        // Taken only after the slow lookup, so that AwaitResolution does not wait on the lock for
        // as long as the lookup lasts.
        const std::scoped_lock lock(lookup->mutex);
        lookup->address = found;
        lookup->done = true;
    }).detach();
    return true;
}

bool NetworkRoom::StartLink(std::uint32_t ipv4, std::uint16_t port) {
    link = std::make_unique<RoomLink>(ipv4, port);
    if (!link->Started()) {
        // Reset before the listeners are told, so that one of them may call Connect again from
        // OnDisconnected.
        link.reset();
        state = ClientState::Disconnected;
        Tell([](RoomListener& l) { l.OnDisconnected("the server cannot be reached"); });
        return false;
    }
    // Stays so after the transport connects, until Receive handles the welcome.
    state = ClientState::Connecting;
    return true;
}

void NetworkRoom::AwaitResolution() {
    std::optional<std::uint32_t> address;
    {
        const std::scoped_lock lock(resolution->mutex);
        if (!resolution->done) return;
        // Copied out so that the lock can be released first: the reset below may destroy the mutex
        // with the last share.
        address = resolution->address;
    }
    // Must precede StartLink and Tell, as a listener that calls Connect would be refused while a
    // lookup is pending.
    resolution.reset();
    if (address) {
        StartLink(*address, static_cast<std::uint16_t>(options.port));
        return;
    }
    state = ClientState::Disconnected;
    Tell([](RoomListener& l) { l.OnDisconnected("the server cannot be found"); });
}

void NetworkRoom::Disconnect() {
    if (!Online()) return offline.Disconnect();
    if (resolution) {
        // The thread may still be running; it writes its result into its own share, which nobody
        // reads any more.
        resolution.reset();
        state = ClientState::Disconnected;
        Tell([](RoomListener& l) { l.OnDisconnected("disconnected"); });
        return;
    }
    if (!link) return;
    link.reset();
    // Read before ForgetRoom empties the room, or OnLeftRoom would not be told.
    const bool wasInRoom = room.has_value();
    ForgetRoom();
    state = ClientState::Disconnected;
    if (wasInRoom) Tell([](RoomListener& l) { l.OnLeftRoom(); });
    Tell([](RoomListener& l) { l.OnDisconnected("disconnected"); });
}

void NetworkRoom::SetAutomaticallySyncScene(bool sync) {
    // Receive reads this when a room is joined and when the host loads a level.
    syncScene = sync;
    offline.SetAutomaticallySyncScene(sync);
}

void NetworkRoom::SetNickname(std::string name) {
    nickname = Shortened(std::move(name), wire::limits::kNicknameBytes);
    offline.SetNickname(nickname);
    // A name set before the link is up goes with the hello instead. SendPacket would refuse it
    // while connecting.
    if (Online() && link && state != ClientState::Connecting) {
        if (auto packet = CheckedPacket(wire::SetNickname{nickname})) SendPacket(std::move(*packet), true);
    }
}

bool NetworkRoom::JoinLobby() {
    if (!Online()) return offline.JoinLobby();
    if (state != ClientState::ConnectedToMaster) return false;
    // Here, as with the other requests, true means that the packet was handed to the link; inLobby
    // and state change when the answer arrives.
    return SendPacket(wire::Encode(wire::ClientMessage{wire::JoinLobby{}}), true);
}

bool NetworkRoom::LeaveLobby() {
    if (!Online()) return offline.LeaveLobby();
    if (!inLobby) return false;
    return SendPacket(wire::Encode(wire::ClientMessage{wire::LeaveLobby{}}), true);
}

bool NetworkRoom::InLobby() const { return Online() ? inLobby : offline.InLobby(); }

// mode is a JoinModeIndex. The local player's kept properties travel with the request, so others
// see them from the start.
bool NetworkRoom::Join(int mode, const std::string& name, const RoomOptions& roomOptions) {
    if (state != ClientState::ConnectedToMaster && state != ClientState::JoinedLobby) return false;
    auto packet = CheckedPacket(wire::JoinRoom{.mode = static_cast<wire::JoinMode>(mode),
                                               .name = name,
                                               .settings = ToWire(roomOptions),
                                               .playerProperties = ToWire(localProperties)});
    if (!packet) {
        engine::LogWarning("A room request beyond the limits of the wire is not sent: {}", name);
        return false;
    }
    if (!SendPacket(std::move(*packet), true)) return false;
    // Set only once the packet is on its way. A refusal moves the state back, and until an answer
    // comes further joins are turned down by the check at the top.
    state = ClientState::Joining;
    return true;
}

bool NetworkRoom::CreateRoom(const std::string& name, const RoomOptions& roomOptions) {
    if (!Online()) return offline.CreateRoom(name, roomOptions);
    return Join(kCreate, name, roomOptions);
}

bool NetworkRoom::JoinRoom(const std::string& name) {
    if (!Online()) return offline.JoinRoom(name);
    return Join(kJoin, name, {});
}

bool NetworkRoom::JoinOrCreateRoom(const std::string& name, const RoomOptions& roomOptions) {
    if (!Online()) return offline.JoinOrCreateRoom(name, roomOptions);
    return Join(kJoinOrCreate, name, roomOptions);
}

bool NetworkRoom::JoinRandomRoom(const RoomProperties& expected, int maxPlayers) {
    if (!Online()) return offline.JoinRandomRoom(expected, maxPlayers);
    if (state != ClientState::ConnectedToMaster && state != ClientState::JoinedLobby) return false;
    // The player count travels as one byte, so it is clamped before the cast: 300 becomes 255 and
    // -1 becomes 0, where a bare cast would wrap.
    auto packet = CheckedPacket(
        wire::JoinRandom{.expected = ToWire(expected),
                         .maxPlayers = static_cast<std::uint8_t>(std::clamp(maxPlayers, 0, 255)),
                         .playerProperties = ToWire(localProperties)});
    if (!packet || !SendPacket(std::move(*packet), true)) return false;
    state = ClientState::Joining;
    return true;
}

bool NetworkRoom::LeaveRoom(bool becomeInactive) {
    if (!Online()) return offline.LeaveRoom(becomeInactive);
    // The room stays in place until the relay confirms, so InRoom is still true while leaving; the
    // state is what stops a second request.
    if (!room || state == ClientState::Leaving) return false;
    if (!SendPacket(wire::Encode(wire::ClientMessage{wire::LeaveRoom{becomeInactive}}), true)) return false;
    state = ClientState::Leaving;
    return true;
}

bool NetworkRoom::InRoom() const { return Online() ? room.has_value() : offline.InRoom(); }

RoomInfo NetworkRoom::CurrentRoom() const {
    if (!Online()) return offline.CurrentRoom();
    if (!room) return {};
    // Inactive players keep their entry in players, so they are counted too.
    return ListingOf(room->name, static_cast<int>(room->players.size()), room->options);
}

RoomProperties NetworkRoom::RoomCustomProperties() const {
    if (!Online()) return offline.RoomCustomProperties();
    return room ? room->options.customProperties : RoomProperties{};
}

bool NetworkRoom::SetRoomProperties(const RoomProperties& changed) {
    if (!Online()) return offline.SetRoomProperties(changed);
    if (!room) return false;
    // The local copy is not changed here; it follows when a RoomChanged message is received.
    auto packet = CheckedPacket(wire::SetRoomProperties{ToWire(changed)});
    return packet && SendPacket(std::move(*packet), true);
}

std::vector<RoomPlayer> NetworkRoom::Players() const {
    if (!Online()) return offline.Players();
    std::vector<RoomPlayer> players;
    if (room) {
        // Listed by rising actor number, the order of the map.
        for (const auto& [actor, player] : room->players) players.push_back(player);
    }
    return players;
}

int NetworkRoom::LocalActorNumber() const {
    if (!Online()) return offline.LocalActorNumber();
    return room ? room->localActor : 0;
}

bool NetworkRoom::IsMasterClient() const {
    if (!Online()) return offline.IsMasterClient();
    return room && room->host == room->localActor;
}

int NetworkRoom::MasterClientActor() const {
    if (!Online()) return offline.InRoom() ? OfflineRoom::kLocalActor : 0;
    return room ? room->host : 0;
}

bool NetworkRoom::SetLocalPlayerProperties(const RoomProperties& changed) {
    if (!Online()) return offline.SetLocalPlayerProperties(changed);
    RoomProperties merged = localProperties;
    for (const auto& [key, value] : changed) merged.insert_or_assign(key, value);
    // The merged set is checked because all of it goes with the next join, while inside a room
    // only the changes are sent. With a=1, b=2 kept and b=3 given, a=1, b=3 must fit the wire, but
    // only b=3 is sent.
    if (!CheckedPacket(wire::SetPlayerProperties{ToWire(merged)})) return false;
    localProperties = std::move(merged);
    if (!room) return true;
    auto packet = CheckedPacket(wire::SetPlayerProperties{ToWire(changed)});
    return packet && SendPacket(std::move(*packet), true);
}

bool NetworkRoom::CloseConnection(int actorNumber) {
    if (!Online()) return offline.CloseConnection(actorNumber);
    // IsMasterClient must be tested first: it is true only with a room, which the two tests after
    // it dereference.
    if (!IsMasterClient() || actorNumber == room->localActor || !room->players.contains(actorNumber))
        return false;
    return SendPacket(wire::Encode(wire::ClientMessage{wire::CloseConnection{actorNumber}}), true);
}

bool NetworkRoom::LoadLevel(const std::string& scene) {
    if (!Online()) return offline.LoadLevel(scene);
    if (!IsMasterClient()) return false;
    auto packet = CheckedPacket(wire::LoadLevel{scene});
    if (!packet || !SendPacket(std::move(*packet), true)) return false;
    // At once: the host's own scene changes next, and the others must not wait a frame to follow.
    link->Flush();
    // The same change that others make on LevelLoaded. It must come before Tell, since a listener
    // may leave and empty the room.
    room->options.isOpen = false;
    Tell([&](RoomListener& l) { l.OnLoadLevel(scene); });
    return true;
}

double NetworkRoom::ServerTime() const {
    if (!Online()) return offline.ServerTime();
    // Until a welcome or a sample has arrived the offset counts as zero and this is the plain
    // local clock. With a local time of 10 and an offset of 40 it gives 50.
    return options.clock() + clockOffset.value_or(0);
}

bool NetworkRoom::SendPacket(std::vector<std::uint8_t> packet, bool reliable) {
    // Nothing passes here before the welcome; Poll therefore gives the hello to the link directly.
    if (!link || state == ClientState::Connecting) return false;
    link->Send(packet, reliable);
    return true;
}

NetworkRoom::Traffic NetworkRoom::TrafficSoFar() const {
    // The totals belong to the link, so they return to zero without one and start anew with the
    // next.
    if (!link) return {};
    const auto [sent, received] = link->Totals();
    return {sent, received};
}

void NetworkRoom::Poll() {
    // If the lookup has just finished, this creates the link and the same call goes on to serve
    // it.
    if (resolution) AwaitResolution();
    if (!link) return;
    const RoomLink* current = link.get();
    wire::Bytes bytes;
    // A listener may end the connection, or start another, while it hears an event.
    while (link.get() == current) {
        const RoomLink::Event event = link->Next(bytes);
        if (event == RoomLink::Event::None) break;
        if (event == RoomLink::Event::Connected) {
            auto hello = CheckedPacket(wire::Hello{.nickname = nickname, .rejoinToken = rejoinToken});
            if (hello) link->Send(*hello, true);
        } else if (event == RoomLink::Event::Packet) {
            Receive(bytes);
        } else {
            // The event that is left is the end of the connection. Dropped resets the link, which
            // also ends this loop.
            Dropped();
        }
    }
    if (!link || link.get() != current) return;
    const double now = options.clock();
    // Pings and streams wait for the welcome, but the flush below does not, as the hello has to go
    // out while connecting.
    if (state != ClientState::Connecting) {
        SendPing(now);
        SendStreams(now);
    }
    link->Flush();
}

void NetworkRoom::Dropped() {
    link.reset();
    const bool wasInRoom = room.has_value();
    ForgetRoom();
    state = ClientState::Disconnected;
    // A copy, because a listener that calls Connect from OnLeftRoom clears farewell before
    // OnDisconnected is told.
    const std::string reason =
        farewell.empty() ? std::string("the connection to the server was lost") : farewell;
    if (wasInRoom) Tell([](RoomListener& l) { l.OnLeftRoom(); });
    Tell([&](RoomListener& l) { l.OnDisconnected(reason); });
}

// Leaves state to the caller: RoomLeft goes back to the master server, while the other callers are
// disconnected. Attached views are not touched either.
void NetworkRoom::ForgetRoom() {
    room.reset();
    held.clear();  // The old room's.
    inLobby = false;
    nextView = 1;
    // Numbers kept from the old room would make Receive take the next room's first streams for
    // late ones.
    streamSequences.clear();
}

void NetworkRoom::SendPing(double now) {
    // The first six calls pass whatever the time; after that the interval counts. If the sixth
    // ping goes at 0.1 s, the seventh waits until 1.1 s.
    if (now < nextPingAt && pingsSent >= kQuickPings) return;
    ++pingsSent;
    nextPingAt = now + kPingSeconds;
    // The local time comes back in the pong, so no ping has to be remembered. Sent unreliably,
    // since a resent one would measure the wait as well as the trip.
    SendPacket(wire::Encode(wire::ClientMessage{wire::Ping{now}}), false);
}

// Takes the server's time to have been read halfway through the trip. Sent at 10.0, answered at
// 10.2 with server time 50.1: the round trip is 0.2 and the offset 50.1 + 0.1 - 10.2 = 40.0.
void NetworkRoom::TakeTimeSample(double clientTime, double serverTime) {
    const double now = options.clock();
    const double roundTrip = now - clientTime;
    // The local clock went back, or the time returned lies ahead of it; such a sample would win as
    // the shortest trip.
    if (roundTrip < 0) return;
    samples.push_back({roundTrip, serverTime + roundTrip / 2 - now});
    if (samples.size() > kSamplesKept) samples.pop_front();
    // The shortest round trip says the most: the least of it can have gone one way only.
    const double best = std::ranges::min_element(samples, {}, &TimeSample::roundTrip)->offset;
    // The first estimate is taken whole; later ones ease in, so that ServerTime does not jump.
    // From 40.0 towards a best of 40.1 the step is 0.03, giving 40.03.
    clockOffset = clockOffset ? *clockOffset + (best - *clockOffset) * kClockSmoothing : best;
}

}  // namespace platform
