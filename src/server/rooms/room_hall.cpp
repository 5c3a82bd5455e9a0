/*
 * Keeps the players' connections, the rooms and the lobby, and turns each client message into
 * changes of that state and messages to the peers concerned. `Received` demands a hello first and
 * then hands every message to `Handle`, which picks the method for its type. A peer and its seat
 * point at each other: the peer holds the room's name and its actor number, the seat holds the
 * peer's id, or 0 while its player is away. Departures go through `AfterDeparture`, which drops a
 * deserted room or names a new host. `Flush` must be called regularly, as seats expire and lobby
 * reports go out only there.
 */
#include "server/rooms/room_hall.h"

#include <sodium.h>

#include <algorithm>
#include <utility>

#include "wire/base64.h"

namespace server {
namespace {

// The player property that only the host may see. `Shown`, `SetPlayerProperties` and
// `AfterDeparture` each uphold this, and any new message that carries player properties has to as
// well.
constexpr std::string_view kProofKey = "joinPassword";
constexpr std::size_t kUserIdBytes = 16;

// The same token gives the same id, which is how a returning player finds the old seat. Other
// players see the id, so it is a hash and not the token itself. Without a token the id is random,
// and a later connection will not match it.
std::string UserIdOf(const std::string& token) {
    std::string id(kUserIdBytes, '\0');
    if (token.empty()) {
        randombytes_buf(id.data(), id.size());
    } else {
        crypto_generichash(reinterpret_cast<unsigned char*>(id.data()), id.size(),
                           reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    }
    return wire::EncodeBase64(id);
}

bool KeysNamed(const wire::Properties& properties) {
    return std::ranges::none_of(properties, [](const auto& entry) { return entry.first.empty(); });
}

struct PropertyBounds {
    std::size_t keys;
    std::size_t bytes;
};
constexpr PropertyBounds kRoomBounds{wire::limits::kRoomProperties, wire::limits::kRoomPropertyBytes};
constexpr PropertyBounds kPlayerBounds{wire::limits::kPlayerProperties, wire::limits::kPlayerPropertyBytes};

/// `into` with `changed` over it, unless that breaks the bounds: a room's whole state must fit in the one
/// packet that a joiner gets.
bool Merge(wire::Properties& into, const wire::Properties& changed, PropertyBounds bounds) {
    // Works on a copy, so a change that breaks the bounds leaves `into` as it was. The bounds
    // apply to the result: overwriting one of 3 keys still counts 3.
    wire::Properties merged = into;
    for (const auto& [key, value] : changed) merged.insert_or_assign(key, value);
    if (merged.size() > bounds.keys || wire::PropertyBytes(merged) > bounds.bytes) return false;
    into = std::move(merged);
    return true;
}

bool Matches(const wire::Properties& listed, const wire::Properties& expected) {
    // Keys that only the room has are ignored, and an empty `expected` matches every room.
    return std::ranges::all_of(expected, [&](const auto& entry) {
        const auto found = listed.find(entry.first);
        return found != listed.end() && found->second == entry.second;
    });
}

}  // namespace

// `clock` must count in seconds, since its differences are compared with `limits.inactiveSeconds`.
RoomHall::RoomHall(RoomOutbox& outbox, HallLimits limits, std::function<double()> clock)
    : outbox(outbox), limits(limits), clock(std::move(clock)) {}

void RoomHall::Received(PeerId id, wire::ClientMessage message) {
    // Creates the entry on a peer's first message. The failing paths erase it again, after which
    // `peer` must not be touched.
    Peer& peer = peers[id];
    if (!peer.greeted) {
        if (const auto* hello = std::get_if<wire::Hello>(&message)) return Greet(id, peer, *hello);
        peers.erase(id);
        return outbox.Close(id, "a hello comes first");
    }
    Handle(id, peer, message);
}

void RoomHall::Greet(PeerId id, Peer& peer, const wire::Hello& hello) {
    if (hello.version != wire::kRoomProtocolVersion) {
        // Erased before the close, so a later `Disconnected` for this id finds nothing to do.
        peers.erase(id);
        return outbox.Close(id, "this game needs an update to play online");
    }
    peer.greeted = true;
    peer.nickname = hello.nickname;
    peer.userId = UserIdOf(hello.rejoinToken);
    const PeerId to[] = {id};
    outbox.Send(to, wire::Welcome{.userId = peer.userId, .serverTime = clock()}, true);
}

void RoomHall::Handle(PeerId id, Peer& peer, wire::ClientMessage& message) {
    Room* room = RoomOf(peer);
    // A room message from a peer without a room is ignored and costs no strike, as it may have
    // been sent before the peer learned that it was out.
    const auto inRoom = [&](auto&& then) {
        if (room) then(*room);
    };
    // `Strike` may erase the peer and `Leave` the room, so nothing after a branch may use either.
    // A message type without a branch still compiles and is silently dropped.
    std::visit(
        [&]<class M>(M& m) {
            if constexpr (std::is_same_v<M, wire::Hello>) {
                Strike(id, peer, "a second hello");
            } else if constexpr (std::is_same_v<M, wire::SetNickname>) {
                peer.nickname = m.nickname;
            } else if constexpr (std::is_same_v<M, wire::JoinLobby>) {
                // A peer is in a room or in the lobby, not in both; `Enter` keeps the other half
                // of this rule.
                if (room || peer.inLobby) return;
                peer.inLobby = true;
                lobby[id].nextReportAt = NextReportAt(clock());
                SendLobbyAll(id);
            } else if constexpr (std::is_same_v<M, wire::LeaveLobby>) {
                if (!peer.inLobby) return;
                peer.inLobby = false;
                lobby.erase(id);
                const PeerId to[] = {id};
                outbox.Send(to, wire::LobbyLeft{}, true);
            } else if constexpr (std::is_same_v<M, wire::JoinRoom>) {
                Join(id, peer, m);
            } else if constexpr (std::is_same_v<M, wire::JoinRandom>) {
                JoinRandom(id, peer, m);
            } else if constexpr (std::is_same_v<M, wire::LeaveRoom>) {
                Leave(id, peer, m.becomeInactive, true);
            } else if constexpr (std::is_same_v<M, wire::SetRoomProperties>) {
                inRoom([&](Room& r) { SetRoomProperties(id, peer, r, m.changed); });
            } else if constexpr (std::is_same_v<M, wire::SetPlayerProperties>) {
                inRoom([&](Room& r) { SetPlayerProperties(id, peer, r, m.changed); });
            } else if constexpr (std::is_same_v<M, wire::CloseConnection>) {
                inRoom([&](Room& r) { Kick(peer, r, m.actor); });
            } else if constexpr (std::is_same_v<M, wire::LoadLevel>) {
                inRoom([&](Room& r) { LoadLevel(id, peer, r, m.scene); });
            } else if constexpr (std::is_same_v<M, wire::Instantiate>) {
                inRoom([&](Room& r) { Instantiate(id, peer, r, m.object); });
            } else if constexpr (std::is_same_v<M, wire::Call> || std::is_same_v<M, wire::Stream>) {
                inRoom([&](Room& r) { Relay(id, peer, r, m); });
            } else if constexpr (std::is_same_v<M, wire::Ping>) {
                const PeerId to[] = {id};
                outbox.Send(to, wire::Pong{.clientTime = m.clientTime, .serverTime = clock()}, false);
            }
        },
        message);
}

void RoomHall::Join(PeerId id, Peer& peer, wire::JoinRoom& request) {
    const auto failure = request.mode == wire::JoinMode::Join ? wire::Failure::Join : wire::Failure::Create;
    if (!peer.room.empty()) return Refuse(id, failure, "already in a room");
    if (!KeysNamed(request.playerProperties)) return Strike(id, peer, "a property without a name");
    const auto found = rooms.find(request.name);
    if (found != rooms.end() && request.mode != wire::JoinMode::Create) {
        Room& room = found->second;
        // An inactive seat with the same user id belongs to this player. It is already counted
        // among the members, so its owner may come back to a full or closed room.
        const bool returning = std::ranges::any_of(room.members, [&](const auto& entry) {
            return entry.second.player.isInactive && entry.second.player.userId == peer.userId;
        });
        if (!returning && !CanJoin(room))
            return Refuse(id, wire::Failure::Join, "the room is full or closed");
        return Enter(id, peer, room, false, std::move(request.playerProperties));
    }
    // From here on the name is free, or the mode is Create and a taken name is a failure.
    if (request.mode == wire::JoinMode::Join) return Refuse(id, failure, "no room of that name");
    if (found != rooms.end()) return Refuse(id, failure, "a room of that name exists");

    wire::RoomSettings& settings = request.settings;
    if (request.name.empty()) return Refuse(id, failure, "a room needs a name");
    if (rooms.size() >= limits.rooms) return Refuse(id, failure, "the server has no room for more rooms");
    if (settings.maxPlayers > limits.playersPerRoom)
        return Refuse(id, failure, "too many players for a room");
    if (!KeysNamed(settings.properties)) return Strike(id, peer, "a property without a name");
    if (wire::PropertyBytes(settings.properties) > wire::limits::kRoomPropertyBytes) {
        return Refuse(id, failure, "the room's properties hold too much");
    }
    // 0 asks for the server's own maximum. `playersPerRoom` has to fit in 8 bits, or the cast
    // would cut it.
    if (settings.maxPlayers == 0) settings.maxPlayers = static_cast<std::uint8_t>(limits.playersPerRoom);
    // The room is made only after every check has passed, so a refusal leaves no empty room
    // behind.
    Room& room = rooms[request.name];
    room.name = request.name;
    room.settings = std::move(settings);
    room.order = nextOrder++;
    Enter(id, peer, room, true, std::move(request.playerProperties));
}

void RoomHall::JoinRandom(PeerId id, Peer& peer, wire::JoinRandom& request) {
    if (!peer.room.empty()) return Refuse(id, wire::Failure::JoinRandom, "already in a room");
    if (!KeysNamed(request.playerProperties)) return Strike(id, peer, "a property without a name");
    // The oldest that fits, so that players gather in few rooms instead of spreading over many.
    Room* chosen = nullptr;
    for (auto& [name, room] : rooms) {
        if (!CanJoin(room) || !room.settings.isVisible) continue;
        // A wish of 0 players accepts any size; otherwise the size must be equal, not just large
        // enough.
        if (request.maxPlayers != 0 && room.settings.maxPlayers != request.maxPlayers) continue;
        // Compared with the listed properties only, so an expectation about an unlisted key does
        // not match.
        if (!Matches(Listing(room).listed, request.expected)) continue;
        // `order` grows with each room made: of fitting rooms with 4 and 7, the one with 4 is
        // chosen.
        if (!chosen || room.order < chosen->order) chosen = &room;
    }
    if (!chosen) return Refuse(id, wire::Failure::JoinRandom, "no open room fits");
    Enter(id, peer, *chosen, false, std::move(request.playerProperties));
}

// Seats the peer and tells everyone. Whether it may come in is for the caller to check first.
void RoomHall::Enter(PeerId id, Peer& peer, Room& room, bool created, wire::Properties playerProperties) {
    // Entering a room ends the lobby without a `LobbyLeft`.
    if (peer.inLobby) {
        peer.inLobby = false;
        lobby.erase(id);
    }
    std::int32_t actor = 0;
    for (auto& [number, member] : room.members) {
        if (member.player.isInactive && member.player.userId == peer.userId) actor = number;
    }
    // 0 means that no seat was kept. A newcomer gets the next number, so the number of someone who
    // left is not given out again.
    if (actor == 0) actor = room.nextActor++;
    Member& member = room.members[actor];
    member.peer = id;
    member.player.actor = actor;
    member.player.nickname = peer.nickname;
    member.player.userId = peer.userId;
    member.player.isInactive = false;
    // Over the bounds the new properties are dropped as a whole, and the player still enters. A
    // returning player keeps the old ones underneath.
    Merge(member.player.properties, playerProperties, kPlayerBounds);
    peer.room = room.name;
    peer.actor = actor;
    if (room.host == 0) room.host = actor;

    // Built once the seat and the host are settled, because the snapshot includes the newcomer and
    // may name it as host.
    wire::RoomJoined joined{.created = created,
                            .name = room.name,
                            .settings = room.settings,
                            .localActor = actor,
                            .host = room.host,
                            .scene = room.scene};
    for (const auto& [number, each] : room.members) joined.players.push_back(Shown(room, each.player, actor));
    for (const auto& [view, object] : room.objects) joined.objects.push_back(object);
    const PeerId to[] = {id};
    outbox.Send(to, joined, true);
    for (const auto& [number, other] : room.members) {
        // Skips the newcomer, who has the snapshot, and the seats whose players are away.
        if (number == actor || other.peer == 0) continue;
        const PeerId them[] = {other.peer};
        outbox.Send(them, wire::PlayerEntered{Shown(room, member.player, number)}, true);
    }
    Changed(room);
}

// Takes the peer out of its room but leaves its entry in `peers`, which callers erase themselves
// if the connection ends. Without a room it does nothing.
void RoomHall::Leave(PeerId id, Peer& peer, bool becomeInactive, bool tellPeer) {
    Room* room = RoomOf(peer);
    if (!room) return;
    // Kept before the peer is reset, as the rest still needs the number.
    const std::int32_t actor = peer.actor;
    peer.room.clear();
    peer.actor = 0;
    if (becomeInactive) {
        // The seat stays with its properties and objects, and the time stamp starts the wait that
        // `LetSeatsGo` ends.
        Member& member = room->members[actor];
        member.peer = 0;
        member.player.isInactive = true;
        member.inactiveSince = clock();
    } else {
        RemoveMember(*room, actor);
    }
    if (tellPeer) {
        const PeerId to[] = {id};
        outbox.Send(to, wire::RoomLeft{}, true);
    }
    outbox.Send(PeersOf(*room), wire::PlayerLeft{.actor = actor, .isInactive = becomeInactive}, true);
    // Comes last, because it may erase the room.
    AfterDeparture(*room, actor);
}

// Removes the seat and the objects it owns, but sends nothing: each caller announces the
// departure.
void RoomHall::RemoveMember(Room& room, std::int32_t actor) {
    room.members.erase(actor);
    std::erase_if(room.objects, [actor](const auto& entry) { return entry.second.owner == actor; });
}

void RoomHall::AfterDeparture(Room& room, std::int32_t actor) {
    Changed(room);
    const auto active = std::ranges::find_if(room.members, [](const auto& e) { return e.second.peer != 0; });
    // `room` is a dangling reference after the erase, so callers must not use it once this method
    // returns.
    if (active == room.members.end()) {
        // With nobody left to play, a seat kept for a returning player is worth nothing.
        rooms.erase(room.name);
        return;
    }
    if (room.host == actor) {
        // The role passes on even if the old host's seat is kept, so an inactive player is never
        // the host, and one who returns does not get the role back.
        room.host = active->first;
        // The new host checks everyone, so it is told what the players present proved before it hears that
        // it is the host.
        const PeerId to[] = {active->second.peer};
        for (const auto& [number, member] : room.members) {
            const auto proof = member.player.properties.find(kProofKey);
            if (proof == member.player.properties.end() || number == room.host) continue;
            outbox.Send(to, wire::PlayerChanged{number, {*proof}}, true);
        }
        outbox.Send(PeersOf(room), wire::HostChanged{room.host}, true);
    }
}

void RoomHall::SetRoomProperties(PeerId id, Peer& peer, Room& room, wire::Properties& changed) {
    if (changed.empty()) return;
    if (!KeysNamed(changed)) return Strike(id, peer, "a property without a name");
    // One listed key decides for the whole change: if a guest sends a listed and an unlisted key
    // together, both are dropped.
    const bool listed = std::ranges::any_of(changed, [&](const auto& entry) {
        return std::ranges::find(room.settings.listedKeys, entry.first) != room.settings.listedKeys.end();
    });
    // What the lobby shows of a room, its password among it, is the host's to change; a guest's view of
    // who the host is may lag, so the change is only dropped.
    if (listed && peer.actor != room.host) return;
    if (!Merge(room.settings.properties, changed, kRoomBounds)) return;
    if (listed) Changed(room);
    // Moves `changed` away, so it has to be the last use.
    outbox.Send(PeersOf(room), wire::RoomChanged{std::move(changed)}, true);
}

void RoomHall::SetPlayerProperties(PeerId id, Peer& peer, Room& room, wire::Properties& changed) {
    if (changed.empty()) return;
    if (!KeysNamed(changed)) return Strike(id, peer, "a property without a name");
    Member& member = room.members[peer.actor];
    if (!Merge(member.player.properties, changed, kPlayerBounds)) return;
    // What everyone but the host gets to see. If the proof was the only change, `open` is empty
    // and those players are sent nothing.
    wire::Properties open = changed;
    open.erase(std::string(kProofKey));
    for (const auto& [number, other] : room.members) {
        if (other.peer == 0) continue;
        const PeerId to[] = {other.peer};
        const wire::Properties& shown = number == room.host ? changed : open;
        if (!shown.empty()) outbox.Send(to, wire::PlayerChanged{peer.actor, shown}, true);
    }
}

void RoomHall::Kick(Peer& peer, Room& room, std::int32_t actor) {
    // Only the host sends players away; from anyone else the request is a harmless mistake of its view.
    if (peer.actor != room.host || actor == peer.actor) return;
    const auto found = room.members.find(actor);
    if (found == room.members.end()) return;
    // Read before `RemoveMember` destroys the seat. It is 0 for a player who is away, and then
    // there is no connection to close.
    const PeerId kicked = found->second.peer;
    RemoveMember(room, actor);
    outbox.Send(PeersOf(room), wire::PlayerLeft{.actor = actor, .isInactive = false}, true);
    if (kicked != 0) {
        peers.erase(kicked);
        lobby.erase(kicked);
        outbox.Close(kicked, "closed by the host");
    }
    // The host is still connected and keeps its role, so this neither erases the room nor changes
    // the host.
    AfterDeparture(room, actor);
}

void RoomHall::Disconnected(PeerId id) {
    const auto found = peers.find(id);
    // Normal for a peer that was kicked, struck out or refused, since its entry is already gone.
    if (found == peers.end()) return;
    // Once the race is on, a lost connection keeps the seat for a comeback; before it, a seat kept for
    // someone who may never return would only hold the room's start up.
    const Room* room = RoomOf(found->second);
    // An empty scene means that no race has begun. `Leave` does not erase from `peers`, so `found`
    // stays valid.
    Leave(id, found->second, room && !room->scene.empty(), false);
    lobby.erase(id);
    peers.erase(found);
}

// Gives the seat up even during a race, unlike `Disconnected`, and leaves closing the connection
// to the caller.
void RoomHall::Expel(PeerId id) {
    const auto found = peers.find(id);
    if (found == peers.end()) return;
    Leave(id, found->second, false, false);
    lobby.erase(id);
    peers.erase(found);
}

void RoomHall::Flush() {
    const double now = clock();
    if (now >= nextExpiryAt) {
        // Looks at the seats once a second, or more often for short limits: with a limit of 1
        // second, every 0.5.
        nextExpiryAt = now + std::min(1.0, limits.inactiveSeconds / 2);
        LetSeatsGo(now);
    }
    ReportChanges(now);
}

// Frees the seats whose players stayed away too long. It needs no `AfterDeparture`: an inactive
// player is not the host, and a room left without connected players is already gone.
void RoomHall::LetSeatsGo(double now) {
    for (auto it = rooms.begin(); it != rooms.end();) {
        Room& room = (it++)->second;
        for (auto member = room.members.begin(); member != room.members.end();) {
            // Copies the seat and steps on first, because `RemoveMember` destroys the entry that
            // the iterator pointed to.
            const auto [actor, seat] = *member++;
            // With a limit of 60, a seat left at 100 is kept at 159 and goes at 160.
            if (!seat.player.isInactive || now - seat.inactiveSince < limits.inactiveSeconds) continue;
            RemoveMember(room, actor);
            outbox.Send(PeersOf(room), wire::PlayerLeft{.actor = actor, .isInactive = false}, true);
            Changed(room);
        }
    }
}

// Answers a request that cannot be met. It costs no strike, and the peer stays connected.
void RoomHall::Refuse(PeerId id, wire::Failure request, std::string message) {
    const PeerId to[] = {id};
    outbox.Send(to, wire::Refused{request, std::move(message)}, true);
}

void RoomHall::Strike(PeerId id, Peer& peer, const char* reason) {
    // With a limit of 3, the first two offences pass without a word and the third closes the
    // connection.
    if (++peer.strikes < limits.strikes) return;
    // Gives up the seat for good, even during a race. The caller's `peer` is invalid afterwards,
    // so callers return at once.
    Leave(id, peer, false, false);
    lobby.erase(id);
    peers.erase(id);
    outbox.Close(id, reason);
}

// The pointer holds only until the room is erased, which any departure can cause.
RoomHall::Room* RoomHall::RoomOf(const Peer& peer) {
    if (peer.room.empty()) return nullptr;
    const auto found = rooms.find(peer.room);
    return found == rooms.end() ? nullptr : &found->second;
}

std::vector<PeerId> RoomHall::PeersOf(const Room& room, PeerId except) const {
    std::vector<PeerId> result;
    for (const auto& [number, member] : room.members) {
        // Seats of absent players have peer 0 and are left out.
        if (member.peer != 0 && member.peer != except) result.push_back(member.peer);
    }
    return result;
}

// Counts the kept seats too: with 3 connected players and 1 away, a room for 4 is full for
// newcomers.
std::size_t RoomHall::SeatCount(const Room& room) const { return room.members.size(); }

bool RoomHall::CanJoin(const Room& room) const {
    return room.settings.isOpen && SeatCount(room) < room.settings.maxPlayers;
}

wire::Player RoomHall::Shown(const Room& room, const wire::Player& player, std::int32_t viewer) const {
    // The host gets the player unchanged. Everyone else gets a copy without the proof, even of
    // their own entry.
    if (viewer == room.host) return player;
    wire::Player shown = player;
    shown.properties.erase(std::string(kProofKey));
    return shown;
}

}  // namespace server
