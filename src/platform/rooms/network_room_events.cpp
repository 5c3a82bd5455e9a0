// What the relay tells a network room, turned into the room's state and its listeners' calls.

#include "engine/core/log.h"
#include "platform/rooms/network_room.h"
#include "platform/rooms/wire_values.h"

namespace platform {
namespace {

/// Some thirty seconds of a full room's streams and calls.
constexpr std::size_t kMostHeldMessages = 4096;

}  // namespace

// Decodes one packet, then holds it or acts on it. Poll calls this for new packets and
// HoldMessages for held ones. Branches update state and room before telling listeners, who may
// call back into this object, and from then on rely on the decoded message or local copies.
void NetworkRoom::Receive(std::span<const std::uint8_t> packet) {
    // Decoded even when it is about to be held, since only the decoded type shows whether it is a
    // pong. A held packet is decoded again on release.
    auto message = wire::DecodeServerMessage(packet);
    if (!message) {
        engine::LogWarning("A malformed message from the room server is dropped");
        return;
    }
    // The clock's samples keep their timing; everything else keeps its order.
    if (isHolding && !std::holds_alternative<wire::Pong>(*message)) {
        // Keeps the queue at no more than kMostHeldMessages by making room before the new packet
        // is added.
        if (held.size() >= kMostHeldMessages) {
            engine::LogWarning("More than {} room messages held while a scene loads; the oldest is dropped",
                               kMostHeldMessages);
            held.pop_front();
        }
        // A copy is needed, because the span views the buffer that Poll reuses for its next
        // packet.
        held.emplace_back(packet.begin(), packet.end());
        return;
    }
    // The message's type picks the branch at compile time. A return inside leaves only this
    // lambda, but as nothing follows the visit it ends Receive too.
    std::visit(
        [&]<class M>(M& m) {
            if constexpr (std::is_same_v<M, wire::Welcome>) {
                // Ignores a repeated welcome, which would otherwise throw a joined client back to
                // ConnectedToMaster.
                if (state != ClientState::Connecting) return;
                state = ClientState::ConnectedToMaster;
                // A first guess that leaves out the time the welcome took to arrive; the quick
                // pings that follow correct it.
                if (!clockOffset) clockOffset = m.serverTime - options.clock();
                pingsSent = 0;
                Tell([](RoomListener& l) { l.OnConnectedToMaster(); });
            } else if constexpr (std::is_same_v<M, wire::Farewell>) {
                // Only noted here. Dropped gives it as the reason once the link reports its end.
                farewell = m.reason;
            } else if constexpr (std::is_same_v<M, wire::LobbyJoined>) {
                inLobby = true;
                // A join may already be under way; its Joining state must not be overwritten by a
                // late answer about the lobby.
                if (state == ClientState::ConnectedToMaster) state = ClientState::JoinedLobby;
                Tell([](RoomListener& l) { l.OnJoinedLobby(); });
            } else if constexpr (std::is_same_v<M, wire::LobbyLeft>) {
                inLobby = false;
                if (state == ClientState::JoinedLobby) state = ClientState::ConnectedToMaster;
                Tell([](RoomListener& l) { l.OnLeftLobby(); });
            } else if constexpr (std::is_same_v<M, wire::RoomList>) {
                // A list sent before the relay handled our leaving may still arrive; listeners
                // outside the lobby do not hear it.
                if (!inLobby) return;
                std::vector<RoomInfo> changed;
                for (const wire::RoomListing& listing : m.rooms) {
                    // Removed rooms are passed on with their flag set, so listeners can take them
                    // off their own lists.
                    changed.push_back({.name = listing.name,
                                       .playerCount = listing.playerCount,
                                       .maxPlayers = listing.maxPlayers,
                                       .isOpen = listing.isOpen,
                                       .isVisible = listing.isVisible,
                                       .removedFromList = listing.removed,
                                       .listedProperties = FromWire(listing.listed)});
                }
                Tell([&](RoomListener& l) { l.OnRoomListUpdate(changed); });
            } else if constexpr (std::is_same_v<M, wire::Refused>) {
                // Undoes what the request set. inLobby still tells where the request was made
                // from, as joining clears it only on success.
                if (state == ClientState::Joining)
                    state = inLobby ? ClientState::JoinedLobby : ClientState::ConnectedToMaster;
                switch (m.request) {
                    case wire::Failure::Create:
                        Tell([&](RoomListener& l) { l.OnCreateRoomFailed(m.message); });
                        break;
                    case wire::Failure::Join:
                        Tell([&](RoomListener& l) { l.OnJoinRoomFailed(m.message); });
                        break;
                    case wire::Failure::JoinRandom:
                        Tell([&](RoomListener& l) { l.OnJoinRandomFailed(m.message); });
                        break;
                }
            } else if constexpr (std::is_same_v<M, wire::RoomJoined>) {
                // Joining a room leaves the lobby.
                inLobby = false;
                state = ClientState::Joined;
                // Replaces the whole record, so no players or owners of an earlier room remain.
                room = Joined{.name = m.name,
                              .options = FromWire(m.settings),
                              .localActor = m.localActor,
                              .host = m.host};
                for (const wire::Player& player : m.players) {
                    room->players.emplace(player.actor, FromWire(player, m.localActor));
                }
                for (const wire::Object& object : m.objects) room->owners[object.viewId] = object.owner;
                nextView = 1;
                // On a rejoin the relay may list objects this actor already owns, and new ones
                // must not reuse their ids. If actor 3 owns views 3001 and 3004, 3004 % 1000 + 1
                // makes nextView 5.
                for (const auto& [view, owner] : room->owners) {
                    if (owner == m.localActor) nextView = std::max(nextView, view % kViewsPerActor + 1);
                }
                // Listeners hear that the room was created, then joined, then of its objects and
                // last of its scene; the room's record is complete before the first of these
                // calls.
                if (m.created) Tell([](RoomListener& l) { l.OnCreatedRoom(); });
                Tell([](RoomListener& l) { l.OnJoinedRoom(); });
                for (const wire::Object& object : m.objects) {
                    // Objects listed as this actor's own are not announced; they only count in
                    // owners and nextView.
                    if (object.owner == m.localActor) continue;
                    const NetworkObject made = FromWire(object);
                    Tell([&](RoomListener& l) { l.OnInstantiate(made); });
                }
                // Brings a late joiner to the scene the host has already loaded.
                if (syncScene && !m.scene.empty()) Tell([&](RoomListener& l) { l.OnLoadLevel(m.scene); });
            } else if constexpr (std::is_same_v<M, wire::RoomLeft>) {
                // This also empties held, which may happen in the middle of HoldMessages; its loop
                // has taken the current packet out by then and simply ends.
                ForgetRoom();
                state = ClientState::ConnectedToMaster;
                Tell([](RoomListener& l) { l.OnLeftRoom(); });
                // Told again because the client is back where it can ask for a room; the lobby has
                // to be joined anew.
                Tell([](RoomListener& l) { l.OnConnectedToMaster(); });
            } else if constexpr (std::is_same_v<M, wire::PlayerEntered>) {
                if (!room) return;
                const RoomPlayer player = FromWire(m.player, room->localActor);
                // An inactive player who returns under the same number still has an entry, which
                // the new one must replace.
                room->players.insert_or_assign(player.actorNumber, player);
                Tell([&](RoomListener& l) { l.OnPlayerEnteredRoom(player); });
            } else if constexpr (std::is_same_v<M, wire::PlayerLeft>) {
                if (!room) return;
                const auto found = room->players.find(m.actor);
                if (found == room->players.end()) return;
                // A copy, since the entry may be erased below and a listener may empty the whole
                // room.
                RoomPlayer player = found->second;
                player.isInactive = m.isInactive;
                // An inactive player keeps the entry, the properties and the objects, so that a
                // return finds them in place; only the flag changes.
                if (m.isInactive) {
                    found->second.isInactive = true;
                    Tell([&](RoomListener& l) { l.OnPlayerLeftRoom(player); });
                    return;
                }
                room->players.erase(found);
                // Collected first and erased afterwards, because erasing inside the loop would
                // invalidate its iterator.
                std::vector<int> taken;
                for (const auto& [view, owner] : room->owners) {
                    if (owner == m.actor) taken.push_back(view);
                }
                for (const int view : taken) room->owners.erase(view);
                Tell([&](RoomListener& l) { l.OnPlayerLeftRoom(player); });
                // The relay has dropped the player's objects, and so does every client. Each view is taken
                // out before its call, which may attach or detach others.
                for (const int view : taken) {
                    // The extracted node keeps the view's callback alive while it runs. It is
                    // empty if no view was attached or a listener has just detached it.
                    auto removed = views.extract(view);
                    if (!removed.empty() && removed.mapped().onRemoved) removed.mapped().onRemoved();
                }
            } else if constexpr (std::is_same_v<M, wire::PlayerChanged>) {
                if (!room) return;
                const auto found = room->players.find(m.actor);
                if (found == room->players.end()) return;
                const RoomProperties changed = FromWire(m.changed);
                for (const auto& [key, value] : changed)
                    found->second.properties.insert_or_assign(key, value);
                // Taken after the merge, so listeners get the player with the new values, and
                // alongside them just what changed.
                const RoomPlayer player = found->second;
                Tell([&](RoomListener& l) { l.OnPlayerPropertiesUpdate(player, changed); });
            } else if constexpr (std::is_same_v<M, wire::RoomChanged>) {
                if (!room) return;
                const RoomProperties changed = FromWire(m.changed);
                for (const auto& [key, value] : changed)
                    room->options.customProperties.insert_or_assign(key, value);
                Tell([&](RoomListener& l) { l.OnRoomPropertiesUpdate(changed); });
            } else if constexpr (std::is_same_v<M, wire::HostChanged>) {
                if (!room) return;
                // The new host is recorded even if the player is not known here; listeners are
                // told only when there is a player to name.
                room->host = m.host;
                const auto found = room->players.find(m.host);
                if (found == room->players.end()) return;
                const RoomPlayer host = found->second;
                Tell([&](RoomListener& l) { l.OnMasterClientSwitched(host); });
            } else if constexpr (std::is_same_v<M, wire::Instantiated>) {
                if (!room) return;
                // Recorded before the listeners are told, so the owner is already known when they
                // build the object.
                room->owners[m.object.viewId] = m.object.owner;
                const NetworkObject made = FromWire(m.object);
                Tell([&](RoomListener& l) { l.OnInstantiate(made); });
            } else if constexpr (std::is_same_v<M, wire::LevelLoaded>) {
                if (!room) return;
                // The room closes for each client, even one that does not follow the host's scene.
                room->options.isOpen = false;
                if (syncScene) Tell([&](RoomListener& l) { l.OnLoadLevel(m.scene); });
            } else if constexpr (std::is_same_v<M, wire::CallEvent>) {
                if (!room) return;
                const auto found = views.find(m.viewId);
                // A call for a view that is not attached is dropped, not kept for later.
                if (found == views.end() || !found->second.onCall) return;
                const auto onCall = found->second.onCall;  // The call may detach the view.
                onCall(m.method, FromWire(m.arguments),
                       CallInfo{.senderActor = m.sender, .sentTime = m.sentTime});
            } else if constexpr (std::is_same_v<M, wire::StreamEvent>) {
                if (!room) return;
                const auto found = views.find(m.viewId);
                if (found == views.end() || !found->second.readStream) return;
                // Unreliable frames may come late; an older one than the last would move the copy back.
                std::uint32_t& last = streamSequences[m.viewId];
                // Equal numbers are dropped too, so a repeated frame is read once. After 7, frames
                // 6 and 7 are skipped and 9 is taken; gaps do not matter. A new entry starts at 0,
                // so a view's numbers have to begin at 1 or more.
                if (m.sequence <= last) return;
                last = m.sequence;
                // Copied like onCall above. last is not used after this point either, since the
                // callback may leave the room and clear the map it refers to.
                const auto readStream = found->second.readStream;
                readStream(FromWire(m.values), CallInfo{.senderActor = m.sender, .sentTime = m.sentTime});
            } else if constexpr (std::is_same_v<M, wire::Pong>) {
                // Measured against the clock at this moment, so time spent in a queue would count
                // as travel; that is why pongs are not held.
                TakeTimeSample(m.clientTime, m.serverTime);
            }
        },
        *message);
}

// Letting go replays the held packets at once, inside this call, so listeners may hear many events
// before it returns.
void NetworkRoom::HoldMessages(bool hold) {
    isHolding = hold;
    // A listener may hold them again, or leave, while it hears one.
    while (!isHolding && !held.empty()) {
        // Moved out and popped before it is handled: a listener may leave the room, which clears
        // held, or let go again, which must not replay this packet. If one holds again instead,
        // the rest stay queued in order and new arrivals join behind them.
        const std::vector<std::uint8_t> packet = std::move(held.front());
        held.pop_front();
        Receive(packet);
    }
}

}  // namespace platform
