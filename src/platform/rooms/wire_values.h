/*
 * Converts room values, properties, arguments, settings, players and objects between the game's
 * types and the wire's, and encodes outgoing messages. The overloads for a single value visit its
 * variant, and those for maps, lists and structs call them for each entry. Nothing here keeps
 * state, so the order of calls does not matter. Settings convert both ways, while players and
 * objects are only read from the wire.
 */
#pragma once

#include "platform/rooms/room_types.h"
#include "wire/room_messages.h"

// Between the room service's values and the wire's. Read by the network room's sources only, so that the
// wire stays out of the service's header.
namespace platform {

/// The packet of `message`, if the relay would take it: the same reader checks it here first.
inline std::optional<wire::Bytes> CheckedPacket(const wire::ClientMessage& message) {
    // The check reads the finished bytes, so a message that encodes but does not decode gives no
    // packet at all.
    wire::Bytes bytes = wire::Encode(message);
    if (!wire::DecodeClientMessage(bytes)) return std::nullopt;
    return bytes;
}

inline wire::Value ToWire(const RoomValue& value) {
    return std::visit(
        []<class T>(const T& held) -> wire::Value {
            // Vectors and quaternions are distinct types on each side and are copied by component.
            // Bool, float, double and string reach the last branch and keep their type.
            if constexpr (std::is_same_v<T, engine::Vec3>) {
                return wire::Vec3{held.x, held.y, held.z};
            } else if constexpr (std::is_same_v<T, engine::Quat>) {
                return wire::Quat{held.w, held.x, held.y, held.z};
            } else if constexpr (std::is_same_v<T, int>) {
                // The braces forbid narrowing, so this would not compile where int is wider than
                // 32 bits.
                return std::int32_t{held};
            } else {
                return held;
            }
        },
        value);
}

inline RoomValue FromWire(const wire::Value& value) {
    return std::visit(
        []<class T>(const T& held) -> RoomValue {
            if constexpr (std::is_same_v<T, wire::Vec3>) {
                return engine::Vec3(held.x, held.y, held.z);
            } else if constexpr (std::is_same_v<T, wire::Quat>) {
                // The real part w goes first, as in the identity rotation {1, 0, 0, 0} of
                // NetworkObject.
                return engine::Quat(held.w, held.x, held.y, held.z);
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                return int{held};
            } else {
                return held;
            }
        },
        value);
}

inline wire::Properties ToWire(const RoomProperties& properties) {
    wire::Properties result;
    for (const auto& [key, value] : properties) result.emplace(key, ToWire(value));
    return result;
}

inline RoomProperties FromWire(const wire::Properties& properties) {
    RoomProperties result;
    for (const auto& [key, value] : properties) result.emplace(key, FromWire(value));
    return result;
}

inline wire::Arguments ToWire(const RoomArguments& arguments) {
    wire::Arguments result;
    for (const RoomValue& value : arguments) result.push_back(ToWire(value));
    return result;
}

inline RoomArguments FromWire(const wire::Arguments& arguments) {
    RoomArguments result;
    for (const wire::Value& value : arguments) result.push_back(FromWire(value));
    return result;
}

inline wire::RoomSettings ToWire(const RoomOptions& options) {
    // The limit travels in one byte. Clamping before the cast makes 300 into 255, where the cast
    // alone would wrap it to 44, and makes -1 into 0, which means open-ended.
    return {.maxPlayers = static_cast<std::uint8_t>(std::clamp(options.maxPlayers, 0, 255)),
            .isVisible = options.isVisible,
            .isOpen = options.isOpen,
            .properties = ToWire(options.customProperties),
            .listedKeys = options.listedProperties};
}

inline RoomOptions FromWire(const wire::RoomSettings& settings) {
    return {.maxPlayers = settings.maxPlayers,
            .isVisible = settings.isVisible,
            .isOpen = settings.isOpen,
            .customProperties = FromWire(settings.properties),
            .listedProperties = settings.listedKeys};
}

// The local flag is not taken from the wire: it is worked out by comparing the player's number
// with `localActor`.
inline RoomPlayer FromWire(const wire::Player& player, int localActor) {
    return {.actorNumber = player.actor,
            .nickname = player.nickname,
            .userId = player.userId,
            .properties = FromWire(player.properties),
            .isLocal = player.actor == localActor,
            .isInactive = player.isInactive};
}

inline NetworkObject FromWire(const wire::Object& object) {
    return {.viewId = object.viewId,
            .ownerActor = object.owner,
            .prefab = object.prefab,
            .position = {object.position.x, object.position.y, object.position.z},
            .rotation = {object.rotation.w, object.rotation.x, object.rotation.y, object.rotation.z},
            .group = object.group};
}

}  // namespace platform
