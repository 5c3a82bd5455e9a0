/*
 * Drives a RoomHall from an ENet host on a single thread. Each pass waits for events, hands
 * decoded messages and departures to the hall, lets it report, closes connections that have stayed
 * silent too long and pushes out what was queued. The hall answers through Send and Close on that
 * same thread, so the host, the hall and the maps by peer number need no lock. A peer's number
 * sits in its ENet data field, where 0 means it is being let go and its events are passed over.
 */
#include "server/rooms/room_relay.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "server/log.h"

namespace server {
namespace {

/// How long the thread waits for a datagram while peers are connected: ENet resends and pings from here.
constexpr enet_uint32 kBusyWaitMs = 10;
// Even with nobody connected the thread comes round about once a second, so that the hall's Flush
// can still let go of expired seats.
constexpr enet_uint32 kIdleWaitMs = 1000;
/// How long a peer may stay silent before ENet gives it up, in milliseconds.
constexpr enet_uint32 kPeerTimeoutMs = 10'000;

void InitialiseEnet() {
    // If the start fails and throws, the flag stays unset and the next relay tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() != 0) throw std::runtime_error("cannot start the network library");
    });
}

/// Rooms travel over IPv4: the loopback and the any-address of IPv6 stand for theirs.
std::string Ipv4Of(const std::string& address) {
    if (address == "::1" || address == "localhost") return "127.0.0.1";
    if (address == "::" || address.empty()) return "0.0.0.0";
    in_addr parsed{};
    // The parsed form is thrown away: this only checks for dotted IPv4, and the text itself goes
    // on to ENet.
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1) {
        throw std::runtime_error("rooms need an IPv4 address to listen on, not " + address);
    }
    return address;
}

/// Token buckets of messages and of their bytes.
struct Allowance {
    // Both are refilled in Allow from the time passed since refilledAt, and a message must fit in
    // both.
    double tokens = 0;
    double bytes = 0;
    double refilledAt = 0;
    // Messages refused since the connection began; refilling does not lower it.
    double dropped = 0;
    double connectedAt = 0;
    bool greeted = false;
};

/// ENet thins out unreliable packets when round trips vary; a car's few frames a second are worth more than
/// that saves, and each one stands alone.
void KeepEveryFrame(ENetPeer* peer) {
    // The last argument is the deceleration: at 0, ENet does not lower the share of unreliable
    // packets it lets through.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE,
                                 0);
}

struct HostDeleter {
    void operator()(ENetHost* host) const { enet_host_destroy(host); }
};

}  // namespace

// The constructor runs on the caller's thread and everything from Serve on runs on the worker's
// own. What both sides read is either fixed before the thread starts, such as port, or atomic,
// such as stopping.
class RoomRelay::Worker final : public RoomOutbox {
public:
    explicit Worker(RelayOptions wanted)
        : options(std::move(wanted)),
          start(std::chrono::steady_clock::now()),
          hall(*this, options.hall, [this] { return Now(); }) {
        InitialiseEnet();
        ENetAddress address{};
        const std::string ip = Ipv4Of(options.listenAddress);
        if (enet_address_set_host_ip(&address, ip.c_str()) != 0)
            throw std::runtime_error("bad address " + ip);
        address.port = static_cast<enet_uint16>(options.port);
        host.reset(enet_host_create(&address, options.peers, wire::kChannels, 0, 0));
        if (!host)
            throw std::runtime_error(fmt::format("cannot listen for rooms on UDP port {}", options.port));
        host->maximumPacketSize = wire::limits::kPacketBytes;
        // What a peer has sent and the relay has not yet taken, reassembled or not, is held to a few packets
        // of the largest size instead of many megabytes each.
        host->maximumWaitingData = 4 * wire::limits::kPacketBytes;
        host->duplicatePeers = options.peersPerAddress;
        // With options.port at 0 the system picks the port, so the real one is read back from the
        // socket.
        ENetAddress bound{};
        enet_socket_get_address(host->socket, &bound);
        port = bound.port;
        // The any-address is good for listening but is no destination, so Wake sends to the
        // loopback instead.
        wakeAddress = ip == "0.0.0.0" ? "127.0.0.1" : ip;
        // Must stay last among the steps that set up members: Serve uses the host, the hall and
        // the maps at once.
        thread = std::thread([this] { Serve(); });
        pthread_setname_np(thread.native_handle(), "room relay");
    }

    ~Worker() override {
        // Set before the join, since Serve tests it at the top of each pass. The peers are reset
        // after the join, when no other thread touches the host; a reset sends the other side no
        // notice.
        stopping = true;
        Wake();
        thread.join();
        for (std::size_t i = 0; i < host->peerCount; ++i) enet_peer_reset(&host->peers[i]);
    }

    int Port() const { return port; }

    void Send(std::span<const PeerId> to, const wire::ServerMessage& message, bool reliable) override {
        if (to.empty()) return;
        // Encoded once for the whole list: ENet counts the references, so the same packet is
        // queued for several peers.
        const wire::Bytes bytes = wire::Encode(message);
        ENetPacket* packet =
            enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        // ENet keeps order within each channel, so a reliable message being resent does not hold
        // up the streams.
        const auto channel =
            static_cast<enet_uint8>(reliable ? wire::Channel::Reliable : wire::Channel::Stream);
        for (const PeerId id : to) {
            if (const auto found = connected.find(id); found != connected.end()) {
                enet_peer_send(found->second, channel, packet);
            }
        }
        // No peer took the packet, because none was connected or each send failed, so ENet will
        // not free it.
        if (packet->referenceCount == 0) enet_packet_destroy(packet);
    }

    // The order matters. The farewell goes out while the peer is still in connected, where Send
    // looks it up, and the later disconnect lets queued packets leave first. Clearing the data
    // field and the maps before telling the hall means that a second Close for the same id returns
    // at the lookup.
    void Close(PeerId id, const std::string& reason) override {
        const auto found = connected.find(id);
        if (found == connected.end()) return;
        Log().info("room peer {} let go: {}", id, reason);
        const PeerId to[] = {id};
        Send(to, wire::Farewell{reason}, true);
        enet_peer_disconnect_later(found->second, 0);
        found->second->data = nullptr;
        connected.erase(found);
        allowances.erase(id);
        // Nothing when the hall itself asked.
        hall.Expel(id);
    }

private:
    double Now() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    void Serve() {
        while (!stopping) {
            ENetEvent event{};
            // Only the first call waits. The rest of the batch is taken with no wait, so Flush
            // runs once for many events.
            int got = enet_host_service(host.get(), &event, connected.empty() ? kIdleWaitMs : kBusyWaitMs);
            while (got > 0) {
                Handle(event);
                got = enet_host_service(host.get(), &event, 0);
            }
            if (got < 0) Log().warn("the room relay's socket failed");
            hall.Flush();
            LetSilentOnesGo();
            // Sends what the hall has just queued now, not at the next service call.
            enet_host_flush(host.get());
        }
    }

    void Handle(ENetEvent& event) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                // Numbers start at 1, leaving 0 free to mean no peer, and go up with each
                // connection, so a reused ENet slot gets a new one.
                const PeerId id = nextPeer++;
                event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
                // The 0 keeps ENet's own retry limit; the other two bound the timeout between
                // 5,000 and 10,000 ms.
                enet_peer_timeout(event.peer, 0, kPeerTimeoutMs / 2, kPeerTimeoutMs);
                KeepEveryFrame(event.peer);
                connected.emplace(id, event.peer);
                // Both buckets start full, so a peer may send its opening burst straight away.
                allowances[id] = {.tokens = options.burst,
                                  .bytes = options.byteBurst,
                                  .refilledAt = Now(),
                                  .connectedAt = Now()};
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE:
                Receive(event.peer, event.packet);
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                // A peer already closed has 0 here, so the hall, which has expelled it, does not
                // hear of it twice.
                if (const PeerId id = IdOf(event.peer); id != 0) {
                    connected.erase(id);
                    allowances.erase(id);
                    hall.Disconnected(id);
                }
                event.peer->data = nullptr;
                break;
            case ENET_EVENT_TYPE_NONE: break;
        }
    }

    void Receive(ENetPeer* peer, const ENetPacket* packet) {
        const PeerId id = IdOf(peer);
        if (id == 0) return;  // Being let go.
        if (!Allow(id, packet->dataLength)) return;
        auto message = wire::DecodeClientMessage({packet->data, packet->dataLength});
        if (!message) return Close(id, "a malformed message");
        // Set before the hall sees the message: Received may end in Close, which erases the entry,
        // and operator[] afterwards would create it anew.
        allowances[id].greeted = true;  // The hall lets go of one whose first message is no hello.
        hall.Received(id, std::move(*message));
    }

    // Refills by elapsed time, capped at the burst. At 150 messages a second and a burst of 300,
    // an empty bucket is full after 2 seconds. A refused message costs no tokens but counts as
    // dropped, and the 301st closes the peer.
    bool Allow(PeerId id, std::size_t bytes) {
        Allowance& allowance = allowances[id];
        const double now = Now();
        const double elapsed = now - allowance.refilledAt;
        allowance.tokens = std::min(options.burst, allowance.tokens + elapsed * options.messagesPerSecond);
        allowance.bytes = std::min(options.byteBurst, allowance.bytes + elapsed * options.bytesPerSecond);
        allowance.refilledAt = now;
        const auto size = static_cast<double>(bytes);
        if (allowance.tokens >= 1 && allowance.bytes >= size) {
            allowance.tokens -= 1;
            allowance.bytes -= size;
            return true;
        }
        if (++allowance.dropped > options.burst) Close(id, "flooding");
        return false;
    }

    void LetSilentOnesGo() {
        const double now = Now();
        if (now < nextSilenceCheck) return;
        // At the default of 5 seconds this checks every 0.5 seconds, so a silent peer goes soon
        // after its 5 seconds are up.
        nextSilenceCheck = now + std::min(options.helloSeconds, 1.0) / 2;
        // Collected first because Close erases from allowances, which would break the loop over
        // it.
        std::vector<PeerId> silent;
        for (const auto& [id, allowance] : allowances) {
            if (!allowance.greeted && now - allowance.connectedAt > options.helloSeconds)
                silent.push_back(id);
        }
        for (const PeerId id : silent) Close(id, "no hello");
    }

    static PeerId IdOf(const ENetPeer* peer) {
        return static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(peer->data));
    }

    /// A datagram to the relay's own port ends its wait at once.
    void Wake() const {
        const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (socket < 0) return;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, wakeAddress.c_str(), &to.sin_addr);
        const char nothing = 0;
        sendto(socket, &nothing, 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        close(socket);
    }

    // Declared before the hall because its constructor takes its limits from options, and its
    // clock counts from start.
    RelayOptions options;
    std::chrono::steady_clock::time_point start;
    RoomHall hall;
    std::unique_ptr<ENetHost, HostDeleter> host;
    int port = 0;
    std::string wakeAddress;
    std::unordered_map<PeerId, ENetPeer*> connected;
    std::unordered_map<PeerId, Allowance> allowances;
    PeerId nextPeer = 1;
    double nextSilenceCheck = 0;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

RoomRelay::RoomRelay(RelayOptions options) : worker(std::make_unique<Worker>(std::move(options))) {}

RoomRelay::~RoomRelay() = default;

int RoomRelay::Port() const { return worker->Port(); }

}  // namespace server
