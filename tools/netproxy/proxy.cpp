/*
 * Forwards datagrams through a time-ordered queue on one thread. Each turn of Run sends what is
 * due, drops silent clients, then sleeps in ppoll until a socket is readable or the next datagram
 * falls due. Arrivals go through Accept, which has Impair decide their fate and queues the
 * surviving copies for Deliver. Flows and the queue belong to that thread and need no lock; the
 * impairments and counters are shared with callers under the mutex. Stop must join the thread
 * before it touches the rest.
 */
#include "netproxy/proxy.h"

#include <poll.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <optional>
#include <queue>
#include <unordered_map>

#include "netproxy/socket.h"
#include "netproxy/stream_relay.h"

namespace netproxy {

namespace {

using Clock = std::chrono::steady_clock;

// Larger than any UDP payload, so a read does not cut a datagram short.
constexpr std::size_t kLargestDatagram = 65536;
/// Read from one socket before the others get a turn.
constexpr int kBurst = 64;
// Bounds the sleep when nothing is held, so that silent clients are still forgotten about on time.
constexpr auto kIdleWait = std::chrono::seconds(1);
constexpr int kTcpAttempts = 20;

enum class Direction { TO_SERVER, TO_CLIENT };

// The SplitMix64 mixing step: spreads neighbouring inputs over the whole range. Flow 0 uses 0 and
// 1, flow 1 uses 2 and 3, so each direction gets a seed of its own.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9;
    value = (value ^ (value >> 27)) * 0x94d049bb133111eb;
    return value ^ (value >> 31);
}

struct Flow {
    Flow(Address client, Socket upstream, std::uint64_t seed, std::uint64_t number)
        : client(client),
          upstream(std::move(upstream)),
          toServer(Mix(seed ^ Mix(2 * number))),
          toClient(Mix(seed ^ Mix(2 * number + 1))) {}

    // Where replies are sent, through the shared listening socket.
    Address client;
    Socket upstream;  ///< Connected to the server.
    Random toServer;
    Random toClient;
    Clock::time_point lastToServer{};  ///< When the latest held datagram leaves, for keeping the order.
    Clock::time_point lastToClient{};
    // Renewed by arrivals from either side, even those dropped for lack of room.
    Clock::time_point heard = Clock::now();
};

struct Held {
    Clock::time_point due;
    std::uint64_t order;  ///< Of arrival, so that equal times leave in the order they came.
    // A number rather than a pointer, since the flow may be forgotten while this waits.
    std::uint64_t flow;
    Direction direction;
    std::vector<std::byte> bytes;

    // With std::greater this puts the earliest due datagram on top of the queue.
    bool operator>(const Held& other) const {
        return due != other.due ? due > other.due : order > other.order;
    }
};

}  // namespace

struct Proxy::Loop {
    explicit Loop(const ProxyOptions& options)
        : options(options),
          server(Address::Resolve(options.serverHost, options.serverPort)),
          listening(Bind(Address::Resolve(options.listenAddress, options.port), SOCK_DGRAM)) {
        EnlargeBuffers(listening.Get());
    }

    void Run();
    void Deliver(Clock::time_point now);
    void Forget(Clock::time_point now);
    void ReadClients();
    void ReadServer(std::uint64_t number, Flow& flow);
    void Accept(std::uint64_t number, Flow& flow, Direction direction, std::span<const std::byte> bytes);
    Flow* FlowOf(const Address& client);

    const ProxyOptions options;
    const Address server;
    Socket listening;
    Wake wake;
    std::atomic<bool> stopping = false;

    mutable std::mutex mutex;  // Guards the impairments and the counters.
    Impairment toServer = options.toServer;
    Impairment toClients = options.toClients;
    ProxyCounters counts;

    std::map<std::uint64_t, Flow> flows;  // By number, in the order they came.
    // Address key to flow number. Entries are added and erased together with those of `flows`;
    // ReadClients relies on that when it calls at().
    std::unordered_map<std::string, std::uint64_t> numbers;
    // Numbers are not reused, so a held datagram cannot reach a later client by mistake.
    std::uint64_t flowsMade = 0;
    std::priority_queue<Held, std::vector<Held>, std::greater<>> held;
    // The sum of the payload sizes in `held`, checked against maxHeldBytes.
    std::size_t heldBytes = 0;
    std::uint64_t arrivals = 0;
    std::vector<std::byte> buffer = std::vector<std::byte>(kLargestDatagram);
};

void Proxy::Loop::Run() {
    std::vector<pollfd> watched;
    while (!stopping) {
        const auto now = Clock::now();
        Deliver(now);
        Forget(now);

        // Slot 0 is the wake event, 1 the listening socket, and from 2 on the flows in map order,
        // which the loop below walks in step.
        watched.assign({{wake.Get(), POLLIN, 0}, {listening.Get(), POLLIN, 0}});
        for (const auto& [number, flow] : flows) watched.push_back({flow.upstream.Get(), POLLIN, 0});
        // A due time already past gives zero, so ppoll returns at once instead of getting a
        // negative timeout.
        const auto wait = held.empty() ? Clock::duration(kIdleWait) : std::max(held.top().due - now, {});
        // timespec wants whole seconds and a remainder: 1.5 s becomes 1 and 500,000,000.
        const auto seconds = std::chrono::floor<std::chrono::seconds>(wait);
        const timespec timeout{seconds.count(), std::chrono::nanoseconds(wait - seconds).count()};
        // A timeout or an interruption starts a new turn, which delivers what has fallen due.
        if (ppoll(watched.data(), watched.size(), &timeout, nullptr) <= 0) continue;

        if (watched[1].revents != 0) ReadClients();
        // Flows made by ReadClients come after the watched ones, and none has gone since the watch began.
        auto flow = flows.begin();
        for (std::size_t i = 2; i < watched.size(); ++i, ++flow) {
            if (watched[i].revents != 0) ReadServer(flow->first, flow->second);
        }
    }
}

void Proxy::Loop::Deliver(Clock::time_point now) {
    while (!held.empty() && held.top().due <= now) {
        const Held& next = held.top();
        const bool toServer = next.direction == Direction::TO_SERVER;
        std::optional<bool> sent;  // Empty when its client has been forgotten meanwhile.
        if (const auto found = flows.find(next.flow); found != flows.end()) {
            const Flow& flow = found->second;
            sent = (toServer ? send(flow.upstream.Get(), next.bytes.data(), next.bytes.size(), 0)
                             : sendto(listening.Get(), next.bytes.data(), next.bytes.size(), 0,
                                      flow.client.Get(), flow.client.length)) >= 0;
        }
        // `next` refers into the queue, so its size must be read before the pop.
        heldBytes -= next.bytes.size();
        held.pop();
        const std::scoped_lock lock(mutex);
        Counters& counters = toServer ? counts.toServer : counts.toClients;
        if (sent) ++(*sent ? counters.delivered : counters.unsent);
        counts.held = held.size();
    }
}

// Erases a flow, which closes its upstream socket, along with its key. Datagrams it still has in
// the queue are discarded by Deliver when their time comes.
void Proxy::Loop::Forget(Clock::time_point now) {
    std::erase_if(flows, [&](const auto& entry) {
        if (now - entry.second.heard < options.forgetAfter) return false;
        numbers.erase(entry.second.client.Key());
        return true;
    });
    const std::scoped_lock lock(mutex);
    counts.clients = flows.size();
}

void Proxy::Loop::ReadClients() {
    for (int i = 0; i < kBurst; ++i) {
        Address client;
        // recvfrom overwrites the length with the sender's, so it is set back to the full room for
        // each read.
        client.length = sizeof client.storage;
        const auto size = recvfrom(listening.Get(), buffer.data(), buffer.size(), 0,
                                   reinterpret_cast<sockaddr*>(&client.storage), &client.length);
        // The socket does not block, so an error here usually means it has been drained. A size of
        // 0 is an empty datagram and is passed on.
        if (size < 0) return;
        if (Flow* flow = FlowOf(client)) {
            Accept(numbers.at(client.Key()), *flow, Direction::TO_SERVER, std::span(buffer).first(size));
        }
    }
}

void Proxy::Loop::ReadServer(std::uint64_t number, Flow& flow) {
    for (int i = 0; i < kBurst; ++i) {
        const auto size = recv(flow.upstream.Get(), buffer.data(), buffer.size(), 0);
        // A refusal here is the system's word that nobody listened to an earlier one: nothing to pass on.
        if (size < 0 && errno == ECONNREFUSED) continue;
        if (size < 0) return;
        Accept(number, flow, Direction::TO_CLIENT, std::span(buffer).first(size));
    }
}

// Finds the client's flow or makes one; null when there is no room or no socket. Those datagrams
// do not reach Accept, so they are counted as received here. The pointer stays good while other
// flows come and go, as std::map does not move its entries.
Flow* Proxy::Loop::FlowOf(const Address& client) {
    if (const auto found = numbers.find(client.Key()); found != numbers.end())
        return &flows.at(found->second);
    if (flows.size() >= options.maxClients) {
        const std::scoped_lock lock(mutex);
        ++counts.toServer.received;
        ++counts.toServer.overflowed;
        return nullptr;
    }
    Socket upstream;
    try {
        upstream = Connect(server, SOCK_DGRAM);
    } catch (const std::runtime_error&) {
        const std::scoped_lock lock(mutex);
        ++counts.toServer.received;
        ++counts.toServer.unsent;
        return nullptr;
    }
    EnlargeBuffers(upstream.Get());
    // Taken once the socket exists, so a failed connect does not shift the seeds of later clients.
    const std::uint64_t number = flowsMade++;
    numbers.emplace(client.Key(), number);
    return &flows.try_emplace(number, client, std::move(upstream), options.seed, number).first->second;
}

void Proxy::Loop::Accept(std::uint64_t number, Flow& flow, Direction direction,
                         std::span<const std::byte> bytes) {
    const auto now = Clock::now();
    flow.heard = now;
    const bool toServer = direction == Direction::TO_SERVER;
    std::vector<Delivery> copies;
    bool reorder = false;
    {
        const std::scoped_lock lock(mutex);
        Counters& counters = toServer ? counts.toServer : counts.toClients;
        ++counters.received;
        if (heldBytes + bytes.size() > options.maxHeldBytes) {
            ++counters.overflowed;
            return;
        }
        const Impairment& impairment = toServer ? this->toServer : toClients;
        copies = Impair(impairment, bytes, toServer ? flow.toServer : flow.toClient, counters);
        reorder = impairment.reorder;
    }
    Clock::time_point& last = toServer ? flow.lastToServer : flow.lastToClient;
    for (Delivery& copy : copies) {
        auto due = now + std::chrono::duration_cast<Clock::duration>(copy.after);
        // If one datagram is due at 60 ms and the next at 45, the second is raised to 60, and the
        // arrival order then keeps it behind the first.
        if (!reorder) due = std::max(due, last);
        // Kept up even while reordering is allowed, so that switching it off puts new datagrams
        // behind those already held.
        last = std::max(last, due);
        heldBytes += copy.bytes.size();
        held.push({due, arrivals++, number, direction, std::move(copy.bytes)});
    }
    const std::scoped_lock lock(mutex);
    counts.held = held.size();
}

Proxy::Proxy(ProxyOptions options) {
    for (int attempt = 1;; ++attempt) {
        // The new loop binds before the old one is destroyed, so a retry cannot be handed the same
        // free port again.
        loop = std::make_unique<Loop>(options);
        if (!options.relayStreams) break;
        try {
            streams = std::make_unique<StreamRelay>(Bind(Address::Local(loop->listening.Get()), SOCK_STREAM),
                                                    loop->server);
            break;
        } catch (const std::runtime_error&) {
            // The stream twin of any free datagram port may be taken: then take another.
            if (options.port != 0 || attempt == kTcpAttempts) throw;
        }
    }
    port = Address::Local(loop->listening.Get()).Port();
    // Started last, once everything that can fail while listening is set up.
    thread = std::thread([this] { loop->Run(); });
}

Proxy::~Proxy() { Stop(); }

void Proxy::SetImpairment(const Impairment& toServer, const Impairment& toClients) {
    const std::scoped_lock lock(loop->mutex);
    loop->toServer = toServer;
    loop->toClients = toClients;
}

ProxyCounters Proxy::Counts() const {
    const std::scoped_lock lock(loop->mutex);
    return loop->counts;
}

void Proxy::Stop() {
    if (streams) streams->Stop();
    if (!thread.joinable()) return;
    // The flag is set before the signal, so the woken thread finds it and leaves its loop.
    loop->stopping = true;
    loop->wake.Signal();
    thread.join();
    // The thread has been joined, so its state can be cleared without a lock. The loop object
    // itself stays, which keeps Counts and SetImpairment usable after a stop.
    loop->flows.clear();
    loop->numbers.clear();
    loop->listening = Socket();
    loop->held = {};
    loop->heldBytes = 0;
    const std::scoped_lock lock(loop->mutex);
    loop->counts.clients = loop->counts.held = 0;
}

}  // namespace netproxy
