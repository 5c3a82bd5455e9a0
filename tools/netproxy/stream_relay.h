#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

#include "netproxy/socket.h"

namespace netproxy {

/// Passes each TCP connection on to one server, byte for byte, on a thread of its own.
class StreamRelay {
public:
    /// `listening` is a listening, non-blocking socket; it is owned from now on.
    StreamRelay(Socket listening, Address server);
    ~StreamRelay();
    StreamRelay(const StreamRelay&) = delete;
    StreamRelay& operator=(const StreamRelay&) = delete;

    /// Closes every connection. Safe to call twice.
    void Stop();

    static constexpr std::size_t kMostConnections = 256;  ///< Further ones are closed at once.

private:
    void Run();

    Socket listening;
    Address server;
    Wake wake;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

}  // namespace netproxy
