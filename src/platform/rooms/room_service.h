#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rooms/room_types.h"

namespace platform {

/// What a client of the room service hears. Every call comes on the main loop, between frames or inside a
/// request of this client.
class RoomListener {
public:
    virtual ~RoomListener() = default;

    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(const std::string& /*reason*/) {}
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& /*changed*/) {}
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(const std::string& /*message*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(const std::string& /*message*/) {}
    virtual void OnJoinRandomFailed(const std::string& /*message*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const RoomPlayer& /*player*/) {}
    virtual void OnPlayerLeftRoom(const RoomPlayer& /*player*/) {}
    virtual void OnPlayerPropertiesUpdate(const RoomPlayer& /*player*/, const RoomProperties& /*changed*/) {}
    virtual void OnRoomPropertiesUpdate(const RoomProperties& /*changed*/) {}
    virtual void OnMasterClientSwitched(const RoomPlayer& /*host*/) {}
    /// Another client created an object of the room: make the local copy.
    virtual void OnInstantiate(const NetworkObject& /*object*/) {}
    virtual void OnLoadLevel(const std::string& /*scene*/) {}
};

/// A room-based real-time networking service: a lobby of rooms, players with properties, a host, remote
/// calls by name and objects that every client of a room holds a copy of.
///
/// Requests answer through the listeners; they return false when refused at once (not connected, not in a
/// room). Listeners must stay registered no longer than they live.
class RoomService {
public:
    /// Receives what arrives for one object: remote calls by name, and its state stream.
    struct View {
        std::function<void(const std::string& method, const RoomArguments& arguments, const CallInfo& info)>
            onCall;
        std::function<void(RoomArguments& written)> writeStream;                          ///< On the owner.
        std::function<void(const RoomArguments& read, const CallInfo& info)> readStream;  ///< On the copies.
        /// On the copies, when the owner has left the room for good and taken the object along.
        std::function<void()> onRemoved;
    };

    virtual ~RoomService() = default;

    void AddListener(RoomListener& listener) { listeners.push_back(&listener); }
    void RemoveListener(const RoomListener& listener) { std::erase(listeners, &listener); }

    virtual ClientState State() const = 0;
    /// Without a network: one local player in rooms of its own, where calls to the others go nowhere.
    virtual void SetOfflineMode(bool offline) = 0;
    virtual bool IsOfflineMode() const = 0;
    virtual bool Connect() = 0;
    virtual void Disconnect() = 0;
    /// A scene that the host loads through `LoadLevel` is loaded by every client of the room.
    virtual void SetAutomaticallySyncScene(bool sync) = 0;

    virtual void SetNickname(std::string nickname) = 0;
    virtual std::string Nickname() const = 0;

    virtual bool JoinLobby() = 0;
    virtual bool LeaveLobby() = 0;
    virtual bool InLobby() const = 0;
    virtual bool CreateRoom(const std::string& name, const RoomOptions& options) = 0;
    virtual bool JoinRoom(const std::string& name) = 0;
    /// Among open rooms whose listed properties hold `expected`; `maxPlayers` 0 takes any size.
    virtual bool JoinRandomRoom(const RoomProperties& expected, int maxPlayers) = 0;
    virtual bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options) = 0;
    /// `becomeInactive` keeps the player as an inactive member that may come back.
    virtual bool LeaveRoom(bool becomeInactive) = 0;
    virtual bool InRoom() const = 0;

    // Inside a room.
    virtual RoomInfo CurrentRoom() const = 0;
    virtual RoomProperties RoomCustomProperties() const = 0;
    virtual bool SetRoomProperties(const RoomProperties& changed) = 0;
    /// By actor number.
    virtual std::vector<RoomPlayer> Players() const = 0;
    virtual int LocalActorNumber() const = 0;
    virtual bool IsMasterClient() const = 0;
    /// The host's actor number; 0 outside a room.
    virtual int MasterClientActor() const = 0;
    virtual bool SetLocalPlayerProperties(const RoomProperties& changed) = 0;
    /// The host's way to send a player away.
    virtual bool CloseConnection(int actorNumber) = 0;
    /// The host loads a scene on every client.
    virtual bool LoadLevel(const std::string& scene) = 0;
    /// Seconds, the same on every client of the room.
    virtual double ServerTime() const = 0;

    // Objects of the room.
    /// A new object owned by this client; the others hear of it through `OnInstantiate`.
    virtual NetworkObject Instantiate(const std::string& prefab, engine::Vec3 position, engine::Quat rotation,
                                      int group) = 0;
    virtual void AttachView(int viewId, View view) = 0;
    /// While held, what arrives from the room waits, in order, until it is let go: a scene that is still
    /// loading has nobody yet to hear of the cars made in it, or of the calls to them. The clock goes on.
    virtual void HoldMessages(bool hold) = 0;
    virtual void DetachView(int viewId) = 0;
    virtual bool IsMine(int viewId) const = 0;
    virtual int OwnerOf(int viewId) const = 0;
    /// A call by name on one object's copies.
    virtual bool Call(int viewId, const std::string& method, CallTarget target, RoomArguments arguments) = 0;

protected:
    template <class Event>
    void Tell(const Event& event) {
        const auto current = listeners;  // A listener may leave meanwhile.
        for (RoomListener* listener : current) {
            if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) event(*listener);
        }
    }

private:
    std::vector<RoomListener*> listeners;
};

}  // namespace platform
