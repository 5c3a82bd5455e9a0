#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace platform {

/// What travels in properties, remote calls and streams.
using RoomValue = std::variant<bool, int, float, double, std::string, engine::Vec3, engine::Quat>;
using RoomProperties = std::map<std::string, RoomValue, std::less<>>;
using RoomArguments = std::vector<RoomValue>;

/// The value under `key` if it is there and of type T.
template <class T>
std::optional<T> Property(const RoomProperties& properties, std::string_view key) {
    const auto found = properties.find(key);
    if (found == properties.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return std::nullopt;
}

struct RoomPlayer {
    int actorNumber = 0;  ///< From 1, in the order of joining; never reused within a room.
    std::string nickname;
    std::string userId;
    RoomProperties properties;
    bool isLocal = false;
    bool isInactive = false;  ///< Left, but may come back.
};

struct RoomOptions {
    int maxPlayers = 0;  ///< 0 leaves it open-ended.
    bool isVisible = true;
    bool isOpen = true;
    RoomProperties customProperties;
    /// Those of `customProperties` that players outside the room see in the room list.
    std::vector<std::string> listedProperties;
};

/// A room as the lobby lists it.
struct RoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    bool removedFromList = false;
    RoomProperties listedProperties;
};

/// How the lobby lists a room of these options with this many players in it.
inline RoomInfo ListingOf(const std::string& name, int playerCount, const RoomOptions& options) {
    RoomInfo info{.name = name,
                  .playerCount = playerCount,
                  .maxPlayers = options.maxPlayers,
                  .isOpen = options.isOpen,
                  .isVisible = options.isVisible};
    for (const std::string& key : options.listedProperties) {
        if (const auto found = options.customProperties.find(key); found != options.customProperties.end())
            info.listedProperties.insert(*found);
    }
    return info;
}

enum class ClientState { Disconnected, Connecting, ConnectedToMaster, JoinedLobby, Joining, Joined, Leaving };

/// "ConnectedToMaster", for a status line.
constexpr std::string_view StateName(ClientState state) {
    constexpr std::string_view kNames[] = {
        "Disconnected", "Connecting", "ConnectedToMaster", "JoinedLobby", "Joining", "Joined", "Leaving"};
    return kNames[static_cast<int>(state)];
}

enum class CallTarget {
    All,     ///< Every client of the room; the sender runs it at once, inside the send.
    Others,  ///< Every client but the sender.
};

/// Who sent a remote call, and when by the shared clock.
struct CallInfo {
    int senderActor = 0;
    double sentTime = 0;
};

/// An object that exists once on every client of a room and is steered by its owner.
struct NetworkObject {
    int viewId = 0;
    int ownerActor = 0;
    std::string prefab;
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0};
    int group = 0;
};

}  // namespace platform
