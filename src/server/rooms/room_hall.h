#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "wire/room_messages.h"

namespace server {

using PeerId = std::uint32_t;

/// Where the hall's answers go: the transport under it.
class RoomOutbox {
public:
    virtual ~RoomOutbox() = default;
    /// One message to several peers. Reliable ones arrive in order; the others may be lost.
    virtual void Send(std::span<const PeerId> peers, const wire::ServerMessage& message, bool reliable) = 0;
    /// Sends the reason and lets the peer go; nothing more of it is handed to the hall.
    virtual void Close(PeerId peer, const std::string& reason) = 0;
};

struct HallLimits {
    std::size_t rooms = 1000;
    std::size_t playersPerRoom = wire::limits::kPlayersPerRoom;
    std::size_t objectsPerPlayer = 8;
    /// How long a player who left as inactive, or lost its connection, keeps its seat. Seconds.
    double inactiveSeconds = 60;
    /// Requests refused for breaking the rules before the peer is let go.
    int strikes = 8;
    /// A lobby visitor hears what changed at most once in this many seconds, so that a busy room does not
    /// have every lobby rebuild its list each pass. Its first report, on entering, goes at once.
    double lobbyReportSeconds = 0.5;
};

/// The rooms of the relay and their rules: the lobby, membership, properties, the host, objects, calls and
/// streams. It knows peers only by number and talks through its outbox, so it runs the same under ENet and
/// in a test. Not thread-safe: the relay's own thread drives it.
///
/// The hall, not a message, says who a peer is: every call and stream goes out stamped with the sender's
/// actor number, and one that claims another is dropped.
class RoomHall {
public:
    /// `clock` is the shared clock, seconds.
    RoomHall(RoomOutbox& outbox, HallLimits limits, std::function<double()> clock);

    void Received(PeerId peer, wire::ClientMessage message);
    /// The peer has gone, whether it said goodbye or not. In a race under way it keeps its seat as an
    /// inactive player.
    void Disconnected(PeerId peer);
    /// The transport lets the peer go for misbehaving: it loses its seat too.
    void Expel(PeerId peer);
    /// Reports to each lobby visitor that is due one what changed since its last report, and lets go of
    /// seats kept too long.
    void Flush();

    std::size_t RoomCount() const { return rooms.size(); }

private:
    struct Member {
        PeerId peer = 0;  ///< 0 while inactive.
        wire::Player player;
        double inactiveSince = 0;
    };
    struct Room {
        std::string name;
        wire::RoomSettings settings;
        std::int32_t nextActor = 1;
        std::int32_t host = 0;
        std::string scene;
        std::map<std::int32_t, Member> members;
        std::map<std::int32_t, wire::Object> objects;
        std::uint64_t order = 0;
    };
    /// Whether each room that changed was ever visible meanwhile: a room gone from the list is reported
    /// gone only if the lobby could have seen it.
    using ChangedRooms = std::map<std::string, bool>;
    struct Visitor {
        double nextReportAt = 0;
        ChangedRooms changed;  ///< Since its last report.
    };
    struct Peer {
        bool greeted = false;
        bool inLobby = false;
        std::string nickname;
        std::string userId;
        std::string room;  ///< Empty outside a room.
        std::int32_t actor = 0;
        int strikes = 0;
    };

    void Greet(PeerId id, Peer& peer, const wire::Hello& hello);
    void Handle(PeerId id, Peer& peer, wire::ClientMessage& message);
    void Join(PeerId id, Peer& peer, wire::JoinRoom& request);
    void JoinRandom(PeerId id, Peer& peer, wire::JoinRandom& request);
    void Enter(PeerId id, Peer& peer, Room& room, bool created, wire::Properties playerProperties);
    void Leave(PeerId id, Peer& peer, bool becomeInactive, bool tellPeer);
    void RemoveMember(Room& room, std::int32_t actor);
    void AfterDeparture(Room& room, std::int32_t actor);
    void SetRoomProperties(PeerId id, Peer& peer, Room& room, wire::Properties& changed);
    void SetPlayerProperties(PeerId id, Peer& peer, Room& room, wire::Properties& changed);
    void Kick(Peer& peer, Room& room, std::int32_t actor);
    void LoadLevel(PeerId id, Peer& peer, Room& room, const std::string& scene);
    void Instantiate(PeerId id, Peer& peer, Room& room, wire::Object& object);
    void Relay(PeerId id, Peer& peer, Room& room, wire::Call& call);
    void Relay(PeerId id, Peer& peer, Room& room, wire::Stream& stream);
    void Refuse(PeerId id, wire::Failure request, std::string message);
    void Strike(PeerId id, Peer& peer, const char* reason);
    void SendLobbyAll(PeerId id);
    void LetSeatsGo(double now);
    void ReportChanges(double now);
    double NextReportAt(double now) const;

    Room* RoomOf(const Peer& peer);
    std::vector<PeerId> PeersOf(const Room& room, PeerId except = 0) const;
    std::int32_t OwnerOf(const Room& room, std::int32_t viewId) const;
    bool CanJoin(const Room& room) const;
    std::size_t SeatCount(const Room& room) const;
    wire::RoomListing Listing(const Room& room) const;
    /// `player` as `viewer` may see it: the password proof goes to the host alone.
    wire::Player Shown(const Room& room, const wire::Player& player, std::int32_t viewer) const;
    void Changed(const Room& room) { changedRooms[room.name] |= room.settings.isVisible; }

    RoomOutbox& outbox;
    HallLimits limits;
    std::function<double()> clock;
    std::unordered_map<PeerId, Peer> peers;
    std::map<std::string, Room, std::less<>> rooms;
    std::map<PeerId, Visitor> lobby;
    ChangedRooms changedRooms;  ///< Since the last pass.
    std::uint64_t nextOrder = 0;
    double nextExpiryAt = 0;  ///< Seats kept too long are looked for once a second at most.
};

}  // namespace server
