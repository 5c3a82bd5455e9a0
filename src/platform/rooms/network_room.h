#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/rooms/offline_room.h"

namespace platform {

class RoomLink;

struct NetworkRoomOptions {
    std::string host = "127.0.0.1";  ///< The relay's name or IPv4 address.
    int port = 0;                    ///< Its UDP port.
    /// How often each owned object sends its state stream, per second.
    double streamsPerSecond = 15;
    /// The local clock in seconds, from which the shared one is worked out; by default the steady clock.
    std::function<double()> clock;
};

/// The room service over the network: the game's relay, reached over ENet. Switched to offline mode it
/// behaves as `OfflineRoom` does, which the single-player race relies on.
///
/// Nothing happens between calls of `Poll`, which the game makes once a frame: there the answers to the
/// requests arrive, the listeners hear them, and owned objects send their streams. A call to all still runs
/// on the sender at once, inside `Call`. The shared clock follows the relay's, by the round trips of pings.
class NetworkRoom final : public RoomService {
public:
    explicit NetworkRoom(NetworkRoomOptions options);
    ~NetworkRoom() override;
    NetworkRoom(const NetworkRoom&) = delete;
    NetworkRoom& operator=(const NetworkRoom&) = delete;

    /// Takes in what arrived, tells the listeners, and sends what is due. Never waits.
    void Poll();

    /// Bytes on the wire, headers of the transport included, since the present connection began.
    struct Traffic {
        std::uint64_t sent = 0;
        std::uint64_t received = 0;
    };
    Traffic TrafficSoFar() const;

    ClientState State() const override;
    void SetOfflineMode(bool offline) override;
    bool IsOfflineMode() const override { return offline.IsOfflineMode(); }
    bool Connect() override;
    void Disconnect() override;
    void SetAutomaticallySyncScene(bool sync) override;

    void SetNickname(std::string name) override;
    std::string Nickname() const override { return nickname; }

    bool JoinLobby() override;
    bool LeaveLobby() override;
    bool InLobby() const override;
    bool CreateRoom(const std::string& name, const RoomOptions& options) override;
    bool JoinRoom(const std::string& name) override;
    bool JoinRandomRoom(const RoomProperties& expected, int maxPlayers) override;
    bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options) override;
    bool LeaveRoom(bool becomeInactive) override;
    bool InRoom() const override;

    RoomInfo CurrentRoom() const override;
    RoomProperties RoomCustomProperties() const override;
    bool SetRoomProperties(const RoomProperties& changed) override;
    std::vector<RoomPlayer> Players() const override;
    int LocalActorNumber() const override;
    bool IsMasterClient() const override;
    /// The host's actor number; 0 outside a room.
    int MasterClientActor() const;
    /// Outside a room the properties are kept, and go with the next join.
    bool SetLocalPlayerProperties(const RoomProperties& changed) override;
    bool CloseConnection(int actorNumber) override;
    bool LoadLevel(const std::string& scene) override;
    double ServerTime() const override;

    NetworkObject Instantiate(const std::string& prefab, engine::Vec3 position, engine::Quat rotation,
                              int group) override;
    void AttachView(int viewId, View view) override;
    void HoldMessages(bool hold) override;
    void DetachView(int viewId) override;
    bool IsMine(int viewId) const override;
    int OwnerOf(int viewId) const override;
    bool Call(int viewId, const std::string& method, CallTarget target, RoomArguments arguments) override;

    /// Views below this belong to the scene's objects, which the host steers; each actor makes its own
    /// from its number times this on.
    static constexpr int kViewsPerActor = 1000;

private:
    class OfflineEcho;
    struct Resolution;
    struct Joined {
        std::string name;
        RoomOptions options;
        std::map<int, RoomPlayer> players;
        int localActor = 0;
        int host = 0;
        std::map<int, int> owners;  ///< Of the objects made in the room, by view.
    };

    /// What arrived, in order, held or handled. Each may tell listeners, who may end the connection
    /// meanwhile.
    void Receive(std::span<const std::uint8_t> packet);
    /// `ipv4` in network order.
    bool StartLink(std::uint32_t ipv4, std::uint16_t port);
    void AwaitResolution();
    void Dropped();
    void SendStreams(double now);
    void SendPing(double now);
    void TakeTimeSample(double clientTime, double serverTime);
    /// False, with a log line, for a message that breaks the wire's limits: the relay would let us go.
    bool SendPacket(std::vector<std::uint8_t> packet, bool reliable);
    bool Join(int mode, const std::string& name, const RoomOptions& options);
    void Tell(const std::function<void(RoomListener&)>& event) { RoomService::Tell(event); }
    void ForgetRoom();
    bool Online() const { return !offline.IsOfflineMode(); }

    NetworkRoomOptions options;
    OfflineRoom offline;
    std::unique_ptr<OfflineEcho> echo;
    std::unique_ptr<RoomLink> link;
    std::shared_ptr<Resolution> resolution;  ///< While the server's name is looked up.
    ClientState state = ClientState::Disconnected;
    bool inLobby = false;
    bool syncScene = false;
    std::string nickname;
    std::string rejoinToken;
    std::string farewell;
    RoomProperties localProperties;
    std::optional<Joined> room;
    std::map<int, View> views;
    bool isHolding = false;
    std::deque<std::vector<std::uint8_t>> held;    ///< Packets, to be read when let go.
    std::map<int, std::uint32_t> streamSequences;  ///< Sent, by owned view; received, by copy.
    int nextView = 1;
    double nextStreamAt = 0;
    double nextPingAt = 0;
    int pingsSent = 0;
    struct TimeSample {
        double roundTrip = 0;
        double offset = 0;
    };
    std::deque<TimeSample> samples;
    std::optional<double> clockOffset;  ///< The shared clock minus the local one, seconds.
};

}  // namespace platform
