#pragma once

#include <functional>
#include <map>
#include <optional>

#include "platform/rooms/room_service.h"

namespace platform {

/// The room service without a network: the local player alone, actor 1 and host of every room it makes.
/// Calls to all run at once inside the send; calls to the others go nowhere. Nothing is ever streamed.
///
/// The answers come at once, inside the request, as a server that answers instantly would give them.
class OfflineRoom final : public RoomService {
public:
    /// `clock` gives the shared clock in seconds; by default the machine's steady clock.
    explicit OfflineRoom(std::function<double()> clock = {});

    ClientState State() const override { return state; }
    void SetOfflineMode(bool offline) override;
    bool IsOfflineMode() const override { return offline; }
    bool Connect() override;
    void Disconnect() override;
    void SetAutomaticallySyncScene(bool sync) override { syncScene = sync; }

    void SetNickname(std::string name) override;
    std::string Nickname() const override { return nickname; }

    bool JoinLobby() override;
    bool LeaveLobby() override;
    bool InLobby() const override { return state == ClientState::JoinedLobby; }
    bool CreateRoom(const std::string& name, const RoomOptions& options) override;
    bool JoinRoom(const std::string& name) override;
    bool JoinRandomRoom(const RoomProperties& expected, int maxPlayers) override;
    bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options) override;
    bool LeaveRoom(bool becomeInactive) override;
    bool InRoom() const override { return room.has_value(); }

    RoomInfo CurrentRoom() const override;
    RoomProperties RoomCustomProperties() const override;
    bool SetRoomProperties(const RoomProperties& changed) override;
    std::vector<RoomPlayer> Players() const override;
    int LocalActorNumber() const override { return room ? kLocalActor : 0; }
    bool IsMasterClient() const override { return room.has_value(); }
    int MasterClientActor() const override { return room ? kLocalActor : 0; }
    bool SetLocalPlayerProperties(const RoomProperties& changed) override;
    bool CloseConnection(int actorNumber) override;
    bool LoadLevel(const std::string& scene) override;
    double ServerTime() const override { return clock(); }

    NetworkObject Instantiate(const std::string& prefab, engine::Vec3 position, engine::Quat rotation,
                              int group) override;
    void AttachView(int viewId, View view) override;
    void HoldMessages(bool) override {}  ///< Calls here come back at once, to whoever listens then.
    void DetachView(int viewId) override { views.erase(viewId); }
    bool IsMine(int viewId) const override { return owners.contains(viewId); }
    int OwnerOf(int viewId) const override;
    bool Call(int viewId, const std::string& method, CallTarget target, RoomArguments arguments) override;

    static constexpr int kLocalActor = 1;
    /// Views below this belong to the scene's own objects, which have the same id on every client.
    static constexpr int kFirstSpawnedView = 1000;

private:
    struct Room {
        std::string name;
        RoomOptions options;
    };

    bool Enter(const std::string& name, const RoomOptions& options, bool isNew);

    std::function<double()> clock;
    ClientState state = ClientState::Disconnected;
    bool offline = false;
    bool syncScene = false;
    std::string nickname;
    RoomProperties playerProperties;
    std::optional<Room> room;
    std::map<int, View> views;
    std::map<int, int> owners;
    int nextViewId = kFirstSpawnedView;
};

}  // namespace platform
