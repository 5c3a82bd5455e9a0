#include "platform/rooms/room_link.h"

#include <enet/enet.h>

#include <mutex>

#include "engine/core/log.h"
#include "wire/room_messages.h"

namespace platform {
namespace {

constexpr enet_uint32 kConnectTimeoutMs = 5000;

void InitialiseEnet() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() != 0) engine::LogError("The network library cannot start");
    });
}

}  // namespace

RoomLink::RoomLink(std::uint32_t ipv4, std::uint16_t port) {
    InitialiseEnet();
    host = enet_host_create(nullptr, 1, wire::kChannels, 0, 0);
    if (!host) return;
    host->maximumPacketSize = wire::limits::kPacketBytes;
    const ENetAddress address{.host = ipv4, .port = port};
    peer = enet_host_connect(host, &address, wire::kChannels, 0);
    if (peer) enet_peer_timeout(peer, 0, kConnectTimeoutMs, kConnectTimeoutMs * 2);
}

RoomLink::~RoomLink() {
    if (peer) {
        // What was sent last, such as the host's scene load just before its own scene changes, goes out
        // first.
        enet_host_flush(host);
        // Said, so that the others hear of it at once instead of at the relay's timeout.
        enet_peer_disconnect_now(peer, 0);
    }
    if (host) enet_host_destroy(host);
}

void RoomLink::Send(const Bytes& bytes, bool reliable) {
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    const auto channel = static_cast<enet_uint8>(reliable ? wire::Channel::Reliable : wire::Channel::Stream);
    if (enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
}

void RoomLink::Flush() { enet_host_flush(host); }

std::pair<std::uint64_t, std::uint64_t> RoomLink::Totals() const {
    return {host->totalSentData, host->totalReceivedData};
}

RoomLink::Event RoomLink::Next(Bytes& bytes) {
    ENetEvent event{};
    if (enet_host_service(host, &event, 0) <= 0) return Event::None;
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            // ENet thins out unreliable packets when round trips vary; each stream frame stands alone, and a
            // car sends few enough that it is better to keep them all.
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

std::optional<std::uint32_t> RoomLink::NumericAddress(const std::string& name) {
    InitialiseEnet();
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, name.c_str()) != 0) return std::nullopt;
    return address.host;
}

std::optional<std::uint32_t> RoomLink::LookUp(const std::string& name) {
    InitialiseEnet();
    ENetAddress address{};
    if (enet_address_set_host(&address, name.c_str()) != 0) return std::nullopt;
    return address.host;
}

}  // namespace platform
