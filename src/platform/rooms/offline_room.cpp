/*
 * Plays the room service for one local player by changing its own state and telling the listeners
 * before each request returns. Offline mode comes first: without it Connect fails and no room can
 * be entered. Creating a room, or joining one with leave to create it, goes through Enter, and all
 * leaving goes through LeaveRoom, which also clears the owners and the player's properties. State
 * is changed before the listeners are told, so one that asks, or makes a new request from inside
 * its callback, meets the new state.
 */
#include "platform/rooms/offline_room.h"

#include <chrono>

namespace platform {

OfflineRoom::OfflineRoom(std::function<double()> clock) : clock(std::move(clock)) {
    // Calling an empty std::function throws, so a missing clock is replaced by one that counts
    // seconds from construction. The member needs this-> because the parameter of the same name
    // hides it and has been moved from.
    if (!this->clock) {
        this->clock = [start = std::chrono::steady_clock::now()] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
    }
}

void OfflineRoom::SetOfflineMode(bool value) {
    if (value == offline) return;
    // A room exists only in offline mode, so this runs when the mode is being turned off. The flag
    // is still set here, so listeners hear OnLeftRoom and OnConnectedToMaster before the state
    // becomes Disconnected.
    if (room) LeaveRoom(false);
    offline = value;
    state = offline ? ClientState::ConnectedToMaster : ClientState::Disconnected;
    if (offline) Tell([](RoomListener& listener) { listener.OnConnectedToMaster(); });
}

bool OfflineRoom::Connect() {
    // There is no server to reach: only the offline mode connects.
    if (!offline) {
        Tell([](RoomListener& listener) { listener.OnDisconnected("no network service"); });
        return false;
    }
    // Nothing is left to do: SetOfflineMode has already set the state and told the listeners.
    return true;
}

void OfflineRoom::Disconnect() {
    if (room) LeaveRoom(false);
    // This ends offline mode as well, so a later Connect fails until SetOfflineMode(true) is
    // called again.
    offline = false;
    state = ClientState::Disconnected;
    Tell([](RoomListener& listener) { listener.OnDisconnected("disconnected"); });
}

void OfflineRoom::SetNickname(std::string name) { nickname = std::move(name); }

bool OfflineRoom::JoinLobby() {
    // Refused inside a room too, where the state is Joined.
    if (state != ClientState::ConnectedToMaster) return false;
    state = ClientState::JoinedLobby;
    Tell([](RoomListener& listener) { listener.OnJoinedLobby(); });
    // An offline lobby lists nothing.
    Tell([](RoomListener& listener) { listener.OnRoomListUpdate({}); });
    return true;
}

bool OfflineRoom::LeaveLobby() {
    if (state != ClientState::JoinedLobby) return false;
    state = ClientState::ConnectedToMaster;
    Tell([](RoomListener& listener) { listener.OnLeftLobby(); });
    return true;
}

// Works from the lobby as well as from outside it, as only the mode and the absence of a room
// count. From the lobby the state goes straight to Joined, with no OnLeftLobby. Listeners hear
// OnCreatedRoom before OnJoinedRoom.
bool OfflineRoom::Enter(const std::string& name, const RoomOptions& options, bool isNew) {
    if (!offline || room) return false;
    room = Room{name, options};
    state = ClientState::Joined;
    if (isNew) Tell([](RoomListener& listener) { listener.OnCreatedRoom(); });
    Tell([](RoomListener& listener) { listener.OnJoinedRoom(); });
    return true;
}

bool OfflineRoom::CreateRoom(const std::string& name, const RoomOptions& options) {
    return Enter(name, options, true);
}

bool OfflineRoom::JoinRoom(const std::string& /*name*/) {
    // Out of place, the request is refused silently; in place, it fails through the listener. Both
    // return false.
    if (!offline || room) return false;
    // No other client can have made it.
    Tell([](RoomListener& listener) { listener.OnJoinRoomFailed("no such room offline"); });
    return false;
}

bool OfflineRoom::JoinRandomRoom(const RoomProperties& /*expected*/, int /*maxPlayers*/) {
    if (!offline || room) return false;
    Tell([](RoomListener& listener) { listener.OnJoinRandomFailed("no open room offline"); });
    return false;
}

bool OfflineRoom::JoinOrCreateRoom(const std::string& name, const RoomOptions& options) {
    return Enter(name, options, true);
}

// Returns to the state outside the lobby, even if the room was entered from it. nextViewId is not
// reset, so an object made in the next room cannot get the id of a view still attached from this
// one.
bool OfflineRoom::LeaveRoom(bool /*becomeInactive*/) {
    if (!room) return false;
    room.reset();
    // The views belong to the scene's objects and stay with them; what was made in the room goes with it.
    owners.clear();
    playerProperties.clear();
    state = offline ? ClientState::ConnectedToMaster : ClientState::Disconnected;
    Tell([](RoomListener& listener) { listener.OnLeftRoom(); });
    if (offline) Tell([](RoomListener& listener) { listener.OnConnectedToMaster(); });
    return true;
}

RoomInfo OfflineRoom::CurrentRoom() const {
    if (!room) return {};
    return ListingOf(room->name, 1, room->options);
}

RoomProperties OfflineRoom::RoomCustomProperties() const {
    return room ? room->options.customProperties : RoomProperties{};
}

bool OfflineRoom::SetRoomProperties(const RoomProperties& changed) {
    if (!room) return false;
    // Merges: keys that are not named keep their values, and listeners get just the changed ones.
    for (const auto& [key, value] : changed) room->options.customProperties.insert_or_assign(key, value);
    Tell([&](RoomListener& listener) { listener.OnRoomPropertiesUpdate(changed); });
    return true;
}

std::vector<RoomPlayer> OfflineRoom::Players() const {
    if (!room) return {};
    return {RoomPlayer{.actorNumber = kLocalActor,
                       .nickname = nickname,
                       .userId = "local",
                       .properties = playerProperties,
                       .isLocal = true}};
}

bool OfflineRoom::SetLocalPlayerProperties(const RoomProperties& changed) {
    if (!room) return false;
    for (const auto& [key, value] : changed) playerProperties.insert_or_assign(key, value);
    // Taken after the merge, so listeners see the player with the new values. Players() has
    // exactly one entry while there is a room, which the check above ensures.
    const RoomPlayer self = Players().front();
    Tell([&](RoomListener& listener) { listener.OnPlayerPropertiesUpdate(self, changed); });
    return true;
}

bool OfflineRoom::CloseConnection(int /*actorNumber*/) {
    // The host never sends itself away.
    return false;
}

bool OfflineRoom::LoadLevel(const std::string& scene) {
    if (!room) return false;
    Tell([&](RoomListener& listener) { listener.OnLoadLevel(scene); });
    return true;
}

NetworkObject OfflineRoom::Instantiate(const std::string& prefab, engine::Vec3 position,
                                       engine::Quat rotation, int group) {
    // Ids run 1000, 1001 and so on. Outside a room the object gets 0, uses up no id and is not
    // entered in owners.
    NetworkObject object{.viewId = room ? nextViewId++ : 0,
                         .ownerActor = kLocalActor,
                         .prefab = prefab,
                         .position = position,
                         .rotation = rotation,
                         .group = group};
    if (room) owners[object.viewId] = kLocalActor;
    return object;
}

void OfflineRoom::AttachView(int viewId, View view) { views.insert_or_assign(viewId, std::move(view)); }

int OfflineRoom::OwnerOf(int viewId) const {
    const auto found = owners.find(viewId);
    return found == owners.end() ? 0 : found->second;
}

// The result says whether there was a room to call in, not whether anything ran: a call to the
// others, or to a view without a handler, still returns true.
bool OfflineRoom::Call(int viewId, const std::string& method, CallTarget target, RoomArguments arguments) {
    if (!room) return false;
    if (target == CallTarget::Others) return true;
    const auto found = views.find(viewId);
    if (found == views.end() || !found->second.onCall) return true;
    // A copy, since the call may detach the view.
    const auto onCall = found->second.onCall;
    onCall(method, arguments, CallInfo{.senderActor = kLocalActor, .sentTime = clock()});
    return true;
}

}  // namespace platform
