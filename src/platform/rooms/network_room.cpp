#include "platform/rooms/network_room.h"

#include <enet/enet.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "platform/rooms/wire_values.h"

namespace platform {
namespace {

constexpr int kSamplesKept = 8;
constexpr int kQuickPings = 6;  ///< Sent a frame apart after connecting, so that the clock settles at once.
constexpr double kPingSeconds = 1;
/// How much of the gap to the best estimate the shared clock closes at each sample.
constexpr double kClockSmoothing = 0.3;
constexpr enet_uint32 kConnectTimeoutMs = 5000;
constexpr std::size_t kRejoinTokenBytes = 16;

enum JoinModeIndex { kCreate, kJoin, kJoinOrCreate };

/// The packet of `message`, if the relay would take it: the same reader checks it here first.
std::optional<wire::Bytes> Packet(const wire::ClientMessage& message) {
    wire::Bytes bytes = wire::Encode(message);
    if (!wire::DecodeClientMessage(bytes)) return std::nullopt;
    return bytes;
}

/// Cut to the wire's limit without splitting a character.
std::string Shortened(std::string text, std::size_t most) {
    if (text.size() <= most) return text;
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

void InitialiseEnet() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() != 0) engine::LogError("The network library cannot start");
    });
}

}  // namespace

/// The connection to the relay: one ENet host with its one peer.
class NetworkRoom::Link {
public:
    explicit Link(const ENetAddress& address) {
        host = enet_host_create(nullptr, 1, wire::kChannels, 0, 0);
        if (!host) return;
        host->maximumPacketSize = wire::limits::kPacketBytes;
        peer = enet_host_connect(host, &address, wire::kChannels, 0);
        if (peer) enet_peer_timeout(peer, 0, kConnectTimeoutMs, kConnectTimeoutMs * 2);
    }
    ~Link() {
        if (peer) {
            // What was sent last, such as the host's scene load just before its own scene changes, goes
            // out first.
            enet_host_flush(host);
            // Said, so that the others hear of it at once instead of at the relay's timeout.
            enet_peer_disconnect_now(peer, 0);
        }
        if (host) enet_host_destroy(host);
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    bool Started() const { return peer != nullptr; }

    void Send(const wire::Bytes& bytes, bool reliable) {
        ENetPacket* packet =
            enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        const auto channel =
            static_cast<enet_uint8>(reliable ? wire::Channel::Reliable : wire::Channel::Stream);
        if (enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
    }

    void Flush() { enet_host_flush(host); }

    Traffic Totals() const { return {host->totalSentData, host->totalReceivedData}; }

    enum class Event { None, Connected, Packet, Lost };
    /// The next thing that arrived; a packet's bytes go into `bytes`.
    Event Next(wire::Bytes& bytes) {
        ENetEvent event{};
        if (enet_host_service(host, &event, 0) <= 0) return Event::None;
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // ENet thins out unreliable packets when round trips vary; each stream frame stands alone,
                // and a car sends few enough that it is better to keep them all.
                enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                             ENET_PEER_PACKET_THROTTLE_SCALE, 0);
                return Event::Connected;
            case ENET_EVENT_TYPE_RECEIVE:
                bytes.assign(event.packet->data, event.packet->data + event.packet->dataLength);
                enet_packet_destroy(event.packet);
                return Event::Packet;
            case ENET_EVENT_TYPE_DISCONNECT: peer = nullptr; return Event::Lost;
            case ENET_EVENT_TYPE_NONE: break;
        }
        return Event::None;
    }

private:
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
};

/// A server's name being looked up on a thread of its own, since that may take seconds. The thread owns a
/// share of it, so that the room may forget it meanwhile.
struct NetworkRoom::Resolution {
    std::mutex mutex;
    bool done = false;
    std::optional<ENetAddress> address;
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

NetworkRoom::NetworkRoom(NetworkRoomOptions wanted)
    : options(std::move(wanted)), offline(options.clock), echo(std::make_unique<OfflineEcho>(*this)) {
    if (!options.clock) {
        options.clock = [start = std::chrono::steady_clock::now()] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
    }
    offline.AddListener(*echo);
    rejoinToken.resize(kRejoinTokenBytes);
    if (sodium_init() >= 0) randombytes_buf(rejoinToken.data(), rejoinToken.size());
    // The relay takes text only; the token is its own, so any text of enough letters will do.
    for (char& c : rejoinToken) c = static_cast<char>('a' + static_cast<unsigned char>(c) % 26);
}

NetworkRoom::~NetworkRoom() { offline.RemoveListener(*echo); }

ClientState NetworkRoom::State() const { return Online() ? state : offline.State(); }

void NetworkRoom::SetOfflineMode(bool value) {
    if (value == IsOfflineMode()) return;
    if (value && (link || resolution)) {
        resolution.reset();
        // The race without a network needs nothing of the relay.
        link.reset();
        ForgetRoom();
        state = ClientState::Disconnected;
    }
    offline.SetOfflineMode(value);
}

bool NetworkRoom::Connect() {
    if (!Online()) return offline.Connect();
    if (link || resolution) return false;
    InitialiseEnet();
    farewell.clear();
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, options.host.c_str()) == 0) {
        return StartLink(address.host, static_cast<std::uint16_t>(options.port));
    }
    state = ClientState::Connecting;
    resolution = std::make_shared<Resolution>();
    std::thread([lookup = resolution, name = options.host, port = options.port] {
        ENetAddress found{};
        const bool known = enet_address_set_host(&found, name.c_str()) == 0;
        found.port = static_cast<enet_uint16>(port);
        const std::scoped_lock lock(lookup->mutex);
        if (known) lookup->address = found;
        lookup->done = true;
    }).detach();
    return true;
}

bool NetworkRoom::StartLink(std::uint32_t ipv4, std::uint16_t port) {
    link = std::make_unique<Link>(ENetAddress{.host = ipv4, .port = port});
    if (!link->Started()) {
        link.reset();
        state = ClientState::Disconnected;
        Tell([](RoomListener& l) { l.OnDisconnected("the server cannot be reached"); });
        return false;
    }
    state = ClientState::Connecting;
    return true;
}

void NetworkRoom::AwaitResolution() {
    std::optional<ENetAddress> address;
    {
        const std::scoped_lock lock(resolution->mutex);
        if (!resolution->done) return;
        address = resolution->address;
    }
    resolution.reset();
    if (address) {
        StartLink(address->host, address->port);
        return;
    }
    state = ClientState::Disconnected;
    Tell([](RoomListener& l) { l.OnDisconnected("the server cannot be found"); });
}

void NetworkRoom::Disconnect() {
    if (!Online()) return offline.Disconnect();
    if (resolution) {
        resolution.reset();
        state = ClientState::Disconnected;
        Tell([](RoomListener& l) { l.OnDisconnected("disconnected"); });
        return;
    }
    if (!link) return;
    link.reset();
    const bool wasInRoom = room.has_value();
    ForgetRoom();
    state = ClientState::Disconnected;
    if (wasInRoom) Tell([](RoomListener& l) { l.OnLeftRoom(); });
    Tell([](RoomListener& l) { l.OnDisconnected("disconnected"); });
}

void NetworkRoom::SetAutomaticallySyncScene(bool sync) {
    syncScene = sync;
    offline.SetAutomaticallySyncScene(sync);
}

void NetworkRoom::SetNickname(std::string name) {
    nickname = Shortened(std::move(name), wire::limits::kNicknameBytes);
    offline.SetNickname(nickname);
    if (Online() && link && state != ClientState::Connecting) {
        if (auto packet = Packet(wire::SetNickname{nickname})) SendPacket(std::move(*packet), true);
    }
}

bool NetworkRoom::JoinLobby() {
    if (!Online()) return offline.JoinLobby();
    if (state != ClientState::ConnectedToMaster) return false;
    return SendPacket(wire::Encode(wire::ClientMessage{wire::JoinLobby{}}), true);
}

bool NetworkRoom::LeaveLobby() {
    if (!Online()) return offline.LeaveLobby();
    if (!inLobby) return false;
    return SendPacket(wire::Encode(wire::ClientMessage{wire::LeaveLobby{}}), true);
}

bool NetworkRoom::InLobby() const { return Online() ? inLobby : offline.InLobby(); }

bool NetworkRoom::Join(int mode, const std::string& name, const RoomOptions& roomOptions) {
    if (state != ClientState::ConnectedToMaster && state != ClientState::JoinedLobby) return false;
    auto packet = Packet(wire::JoinRoom{.mode = static_cast<wire::JoinMode>(mode),
                                        .name = name,
                                        .settings = ToWire(roomOptions),
                                        .playerProperties = ToWire(localProperties)});
    if (!packet) {
        engine::LogWarning("A room request beyond the limits of the wire is not sent: {}", name);
        return false;
    }
    if (!SendPacket(std::move(*packet), true)) return false;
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
    auto packet =
        Packet(wire::JoinRandom{.expected = ToWire(expected),
                                .maxPlayers = static_cast<std::uint8_t>(std::clamp(maxPlayers, 0, 255)),
                                .playerProperties = ToWire(localProperties)});
    if (!packet || !SendPacket(std::move(*packet), true)) return false;
    state = ClientState::Joining;
    return true;
}

bool NetworkRoom::LeaveRoom(bool becomeInactive) {
    if (!Online()) return offline.LeaveRoom(becomeInactive);
    if (!room || state == ClientState::Leaving) return false;
    if (!SendPacket(wire::Encode(wire::ClientMessage{wire::LeaveRoom{becomeInactive}}), true)) return false;
    state = ClientState::Leaving;
    return true;
}

bool NetworkRoom::InRoom() const { return Online() ? room.has_value() : offline.InRoom(); }

RoomInfo NetworkRoom::CurrentRoom() const {
    if (!Online()) return offline.CurrentRoom();
    if (!room) return {};
    return ListingOf(room->name, static_cast<int>(room->players.size()), room->options);
}

RoomProperties NetworkRoom::RoomCustomProperties() const {
    if (!Online()) return offline.RoomCustomProperties();
    return room ? room->options.customProperties : RoomProperties{};
}

bool NetworkRoom::SetRoomProperties(const RoomProperties& changed) {
    if (!Online()) return offline.SetRoomProperties(changed);
    if (!room) return false;
    auto packet = Packet(wire::SetRoomProperties{ToWire(changed)});
    return packet && SendPacket(std::move(*packet), true);
}

std::vector<RoomPlayer> NetworkRoom::Players() const {
    if (!Online()) return offline.Players();
    std::vector<RoomPlayer> players;
    if (room) {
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
    if (!Packet(wire::SetPlayerProperties{ToWire(merged)})) return false;
    localProperties = std::move(merged);
    if (!room) return true;
    auto packet = Packet(wire::SetPlayerProperties{ToWire(changed)});
    return packet && SendPacket(std::move(*packet), true);
}

bool NetworkRoom::CloseConnection(int actorNumber) {
    if (!Online()) return offline.CloseConnection(actorNumber);
    if (!IsMasterClient() || actorNumber == room->localActor || !room->players.contains(actorNumber))
        return false;
    return SendPacket(wire::Encode(wire::ClientMessage{wire::CloseConnection{actorNumber}}), true);
}

bool NetworkRoom::LoadLevel(const std::string& scene) {
    if (!Online()) return offline.LoadLevel(scene);
    if (!IsMasterClient()) return false;
    auto packet = Packet(wire::LoadLevel{scene});
    if (!packet || !SendPacket(std::move(*packet), true)) return false;
    // At once: the host's own scene changes next, and the others must not wait a frame to follow.
    link->Flush();
    room->options.isOpen = false;
    Tell([&](RoomListener& l) { l.OnLoadLevel(scene); });
    return true;
}

double NetworkRoom::ServerTime() const {
    if (!Online()) return offline.ServerTime();
    return options.clock() + clockOffset.value_or(0);
}

NetworkObject NetworkRoom::Instantiate(const std::string& prefab, engine::Vec3 position,
                                       engine::Quat rotation, int group) {
    if (!Online()) return offline.Instantiate(prefab, position, rotation, group);
    NetworkObject object{.viewId = 0,
                         .ownerActor = LocalActorNumber(),
                         .prefab = prefab,
                         .position = position,
                         .rotation = rotation,
                         .group = group};
    if (!room || nextView >= kViewsPerActor) return object;
    object.viewId = room->localActor * kViewsPerActor + nextView;
    const wire::Object sent{.viewId = object.viewId,
                            .owner = object.ownerActor,
                            .prefab = prefab,
                            .position = {position.x, position.y, position.z},
                            .rotation = {rotation.w, rotation.x, rotation.y, rotation.z},
                            .group = group};
    auto packet = Packet(wire::Instantiate{sent});
    if (!packet || !SendPacket(std::move(*packet), true)) {
        object.viewId = 0;
        return object;
    }
    ++nextView;
    room->owners[object.viewId] = room->localActor;
    return object;
}

void NetworkRoom::AttachView(int viewId, View view) {
    offline.AttachView(viewId, view);
    views.insert_or_assign(viewId, std::move(view));
}

void NetworkRoom::DetachView(int viewId) {
    offline.DetachView(viewId);
    views.erase(viewId);
    streamSequences.erase(viewId);
}

bool NetworkRoom::IsMine(int viewId) const {
    if (!Online()) return offline.IsMine(viewId);
    return room && OwnerOf(viewId) == room->localActor;
}

int NetworkRoom::OwnerOf(int viewId) const {
    if (!Online()) return offline.OwnerOf(viewId);
    if (!room) return 0;
    if (viewId < kViewsPerActor) return room->host;
    const auto found = room->owners.find(viewId);
    return found == room->owners.end() ? 0 : found->second;
}

bool NetworkRoom::Call(int viewId, const std::string& method, CallTarget target, RoomArguments arguments) {
    if (!Online()) return offline.Call(viewId, method, target, std::move(arguments));
    if (!room) return false;
    auto packet =
        Packet(wire::Call{.sender = room->localActor,
                          .viewId = viewId,
                          .method = method,
                          .target = target == CallTarget::All ? wire::Target::All : wire::Target::Others,
                          .arguments = ToWire(arguments)});
    if (!packet) {
        engine::LogWarning("The call {} is beyond the limits of the wire and is not sent", method);
        return false;
    }
    if (!SendPacket(std::move(*packet), true)) return false;
    if (target == CallTarget::All) {
        const auto found = views.find(viewId);
        if (found == views.end() || !found->second.onCall) return true;
        const auto onCall = found->second.onCall;  // The call may detach the view.
        onCall(method, arguments, CallInfo{.senderActor = room->localActor, .sentTime = ServerTime()});
    }
    return true;
}

bool NetworkRoom::SendPacket(std::vector<std::uint8_t> packet, bool reliable) {
    if (!link || state == ClientState::Connecting) return false;
    link->Send(packet, reliable);
    return true;
}

NetworkRoom::Traffic NetworkRoom::TrafficSoFar() const { return link ? link->Totals() : Traffic{}; }

void NetworkRoom::Poll() {
    if (resolution) AwaitResolution();
    if (!link) return;
    const Link* current = link.get();
    wire::Bytes bytes;
    // A listener may end the connection, or start another, while it hears an event.
    while (link.get() == current) {
        const Link::Event event = link->Next(bytes);
        if (event == Link::Event::None) break;
        if (event == Link::Event::Connected) {
            auto hello = Packet(wire::Hello{.nickname = nickname, .rejoinToken = rejoinToken});
            if (hello) link->Send(*hello, true);
        } else if (event == Link::Event::Packet) {
            Receive(bytes);
        } else {
            Dropped();
        }
    }
    if (!link || link.get() != current) return;
    const double now = options.clock();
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
    const std::string reason =
        farewell.empty() ? std::string("the connection to the server was lost") : farewell;
    if (wasInRoom) Tell([](RoomListener& l) { l.OnLeftRoom(); });
    Tell([&](RoomListener& l) { l.OnDisconnected(reason); });
}

void NetworkRoom::ForgetRoom() {
    room.reset();
    inLobby = false;
    nextView = 1;
    streamSequences.clear();
}

void NetworkRoom::SendPing(double now) {
    if (now < nextPingAt && pingsSent >= kQuickPings) return;
    ++pingsSent;
    nextPingAt = now + kPingSeconds;
    SendPacket(wire::Encode(wire::ClientMessage{wire::Ping{now}}), false);
}

void NetworkRoom::TakeTimeSample(double clientTime, double serverTime) {
    const double now = options.clock();
    const double roundTrip = now - clientTime;
    if (roundTrip < 0) return;
    samples.push_back({roundTrip, serverTime + roundTrip / 2 - now});
    if (samples.size() > kSamplesKept) samples.pop_front();
    // The shortest round trip says the most: the least of it can have gone one way only.
    const double best = std::ranges::min_element(samples, {}, &TimeSample::roundTrip)->offset;
    clockOffset = clockOffset ? *clockOffset + (best - *clockOffset) * kClockSmoothing : best;
}

void NetworkRoom::SendStreams(double now) {
    if (!room || now < nextStreamAt) return;
    // From the time that was due, not from this frame's, so that frames of any length keep the rate; a
    // long stall is not made up for with a burst.
    const double interval = 1 / std::max(options.streamsPerSecond, 1.0);
    nextStreamAt = std::max(nextStreamAt + interval, now - interval);
    std::vector<int> owned;
    for (const auto& [viewId, view] : views) {
        if (view.writeStream && IsMine(viewId)) owned.push_back(viewId);
    }
    for (const int viewId : owned) {
        // A copy, since writing may attach or detach views.
        const auto found = views.find(viewId);
        if (found == views.end() || !found->second.writeStream || !room) continue;
        const auto writeStream = found->second.writeStream;
        RoomArguments written;
        writeStream(written);
        if (written.empty()) continue;
        const std::uint32_t sequence = ++streamSequences[viewId];
        auto packet = Packet(wire::Stream{
            .sender = room->localActor, .viewId = viewId, .sequence = sequence, .values = ToWire(written)});
        if (packet) SendPacket(std::move(*packet), false);
    }
}

}  // namespace platform
