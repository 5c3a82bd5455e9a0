#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "netproxy/impairment.h"

namespace netproxy {

class StreamRelay;

struct ProxyOptions {
    std::string listenAddress = "127.0.0.1";
    std::uint16_t port = 0;  ///< 0 takes any free one.
    std::string serverHost = "127.0.0.1";
    std::uint16_t serverPort = 0;
    Impairment toServer;
    Impairment toClients;
    std::uint64_t seed = 1;
    /// Also passes TCP on the same port number to the server's, untouched, so that a client which finds its
    /// datagram port from its stream port can be pointed at the proxy.
    bool relayStreams = false;
    std::size_t maxClients = 256;           ///< Datagrams from further addresses are dropped.
    std::size_t maxHeldBytes = 64 << 20;    ///< Of datagrams waiting, both ways; beyond it they are dropped.
    std::chrono::seconds forgetAfter{120};  ///< A client silent both ways this long loses its socket.
};

struct ProxyCounters {
    Counters toServer;
    Counters toClients;
    std::size_t clients = 0;  ///< Addresses heard from and not yet forgotten.
    std::size_t held = 0;     ///< Datagrams waiting for their time, both ways.
};

/// Carries UDP between clients and one server, impaired as told, on a thread of its own.
///
/// Each client address gets a socket of its own towards the server, so the server tells clients apart as it
/// would without the proxy. Each direction of each client draws from a sequence of its own: with the same
/// seed, the nth datagram of the kth client to appear meets the same fate in every run, whatever the timing.
/// A datagram leaves about a quarter of a millisecond after its time, more on a busy machine.
///
///     netproxy::Proxy link({.serverPort = server.Port(),
///                           .toServer = {.delay = 50ms, .jitter = 10ms, .loss = 0.05},
///                           .toClients = {.delay = 50ms, .jitter = 10ms, .loss = 0.05},
///                           .relayStreams = true});
///     // Clients go to 127.0.0.1, port link.Port(); link.Counts() tells what became of their datagrams.
class Proxy {
public:
    /// Listening when it returns. Throws `std::runtime_error` when it cannot listen or resolve the server.
    explicit Proxy(ProxyOptions options);
    ~Proxy();
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    std::uint16_t Port() const { return port; }
    /// Applies to datagrams that arrive from now on; those held keep their times.
    void SetImpairment(const Impairment& toServer, const Impairment& toClients);
    ProxyCounters Counts() const;
    /// Ends the threads and closes every socket; datagrams still held are dropped. Safe to call twice.
    void Stop();

private:
    struct Loop;

    std::unique_ptr<Loop> loop;
    std::uint16_t port = 0;
    std::unique_ptr<StreamRelay> streams;
    std::thread thread;
};

}  // namespace netproxy
