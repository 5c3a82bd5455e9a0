#pragma once

#include <memory>
#include <string>

#include "server/rooms/room_hall.h"

namespace server {

struct RelayOptions {
    std::string listenAddress = "127.0.0.1";  ///< Numeric; rooms go over IPv4 only.
    int port = 0;                             ///< UDP; 0 takes any free one.
    std::size_t peers = 1024;                 ///< Connections at once.
    /// Of them from one address, so that one machine cannot take every place.
    std::size_t peersPerAddress = 64;
    HallLimits hall;
    /// Each peer may send this many messages a second on average, in bursts of up to `burst`. Beyond that
    /// its messages are dropped, and a peer that keeps on is let go.
    double messagesPerSecond = 150;
    double burst = 300;
    /// And this many bytes a second, in bursts of up to `byteBurst`: a message over that is dropped as one
    /// over the count is. A car's stream and the chat take a few kilobytes a second.
    double bytesPerSecond = 32 * 1024;
    double byteBurst = wire::limits::kPacketBytes;
    /// A connection that has not said hello by then is let go, so that silent ones hold no places.
    double helloSeconds = 5;
};

/// The room service of the server: a `RoomHall` behind an ENet host, served by a thread of its own while it
/// lives. An idle relay sleeps until a datagram arrives.
class RoomRelay {
public:
    /// Listens when it returns. Throws with the reason when the port cannot be had.
    explicit RoomRelay(RelayOptions options);
    /// The port is free again when it returns.
    ~RoomRelay();
    RoomRelay(const RoomRelay&) = delete;
    RoomRelay& operator=(const RoomRelay&) = delete;

    int Port() const;

private:
    class Worker;
    std::unique_ptr<Worker> worker;
};

}  // namespace server
