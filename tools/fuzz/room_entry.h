#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>

#include "server/rooms/room_hall.h"
#include "wire/room_messages.h"

namespace fuzz {

namespace detail {

/// Every message the hall sends must be one that a client reads back as it was sent.
class CheckingOutbox : public server::RoomOutbox {
public:
    void Send(std::span<const server::PeerId>, const wire::ServerMessage& message, bool) override {
        if (wire::DecodeServerMessage(wire::Encode(message)) != message) {
            throw std::logic_error("the hall sent a message that does not read back");
        }
    }
    void Close(server::PeerId peer, const std::string&) override { closed.insert(peer); }

    std::set<server::PeerId> closed;  ///< The relay hands the hall nothing more of these.
};

}  // namespace detail

struct RoomPackets {
    int read = 0;     ///< As a client's message, the relay's, or both.
    int refused = 0;  ///< As either.
};

/// Splits the bytes into packets, each a peer's number (one byte, 0 for the clock's tick) and a length (two
/// bytes, little-endian) before its bytes. Every packet is read both as a client's and as the relay's; what
/// reads must read the same once encoded again, and a client's goes on to a hall as the relay hands it on.

inline RoomPackets ReadRoomPackets(std::span<const std::uint8_t> bytes) {
    detail::CheckingOutbox outbox;
    double now = 100;
    server::RoomHall hall(outbox, server::HallLimits{.rooms = 4, .playersPerRoom = 4},
                          [&now] { return now; });
    RoomPackets counts;
    while (bytes.size() >= 3) {
        const std::uint8_t peer = bytes[0] % 5;
        const std::size_t length = std::min<std::size_t>(bytes[1] | bytes[2] << 8, bytes.size() - 3);
        const auto packet = bytes.subspan(3, length);
        bytes = bytes.subspan(3 + length);
        if (peer == 0) {
            now += 1 + packet.size();
            hall.Flush();
            continue;
        }
        const auto server = wire::DecodeServerMessage(packet);
        if (server && wire::DecodeServerMessage(wire::Encode(*server)) != server) {
            throw std::logic_error("a relay's message reads otherwise once encoded again");
        }
        auto client = wire::DecodeClientMessage(packet);
        if (client && wire::DecodeClientMessage(wire::Encode(*client)) != client) {
            throw std::logic_error("a client's message reads otherwise once encoded again");
        }
        ++(server || client ? counts.read : counts.refused);
        if (client && !outbox.closed.contains(peer)) hall.Received(peer, std::move(*client));
    }
    for (server::PeerId peer = 1; peer < 5; ++peer) {
        if (!outbox.closed.contains(peer)) hall.Disconnected(peer);
    }
    now += 1000;
    hall.Flush();
    return counts;
}

}  // namespace fuzz
