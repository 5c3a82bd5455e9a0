#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

namespace platform {

/// The connection to the room relay: one ENet host with its one peer. The network library stays behind it.
class RoomLink {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// Starts connecting to `ipv4` (in network order, as the lookups give it) on `port`.
    RoomLink(std::uint32_t ipv4, std::uint16_t port);
    /// Sends what is still queued, then says goodbye.
    ~RoomLink();
    RoomLink(const RoomLink&) = delete;
    RoomLink& operator=(const RoomLink&) = delete;

    /// Whether the connection could be begun at all.
    bool Started() const { return peer != nullptr; }

    void Send(const Bytes& bytes, bool reliable);
    void Flush();
    /// Bytes sent and received, headers of the transport included.
    std::pair<std::uint64_t, std::uint64_t> Totals() const;

    enum class Event { None, Connected, Packet, Lost };
    /// The next thing that arrived, without waiting; a packet's bytes go into `bytes`.
    Event Next(Bytes& bytes);

    /// The address written in `host`, if it is a numeric IPv4 address.
    static std::optional<std::uint32_t> NumericAddress(const std::string& host);
    /// The address of the name `host`. It may take seconds, so it is for a thread of its own.
    static std::optional<std::uint32_t> LookUp(const std::string& host);

private:
    _ENetHost* host = nullptr;
    _ENetPeer* peer = nullptr;
};

}  // namespace platform
