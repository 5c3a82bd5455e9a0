// What the members of a room send one another through the hall: the scene, their objects, calls and streams.
// The hall stamps each with its sender, and lets through only what that sender may say.
#include <algorithm>

#include "server/rooms/room_hall.h"

namespace server {
namespace {

/// Views below this belong to the scene's objects, which the host steers; each actor numbers its own from
/// its number times this on.
constexpr std::int32_t kViewsPerActor = 1000;

}  // namespace

void RoomHall::LoadLevel(PeerId id, Peer& peer, Room& room, const std::string& scene) {
    if (peer.actor != room.host || scene.empty()) return;
    room.scene = scene;
    // The race has started: nobody new comes in.
    room.settings.isOpen = false;
    Changed(room);
    outbox.Send(PeersOf(room, id), wire::LevelLoaded{scene}, true);
}

void RoomHall::Instantiate(PeerId id, Peer& peer, Room& room, wire::Object& object) {
    if (object.owner != peer.actor || object.viewId / kViewsPerActor != peer.actor ||
        object.viewId % kViewsPerActor == 0 || room.objects.contains(object.viewId)) {
        return Strike(id, peer, "an object that is not its own");
    }
    const auto owned =
        std::ranges::count_if(room.objects, [&](const auto& e) { return e.second.owner == peer.actor; });
    if (static_cast<std::size_t>(owned) >= limits.objectsPerPlayer ||
        room.objects.size() >= wire::limits::kObjectsPerRoom) {
        return Strike(id, peer, "too many objects");
    }
    room.objects.emplace(object.viewId, object);
    outbox.Send(PeersOf(room, id), wire::Instantiated{object}, true);
}

void RoomHall::Relay(PeerId id, Peer& peer, Room& room, wire::Call& call) {
    if (call.sender != peer.actor) return Strike(id, peer, "a call in another's name");
    if (call.method.empty()) return Strike(id, peer, "a call without a name");
    outbox.Send(PeersOf(room, id),
                wire::CallEvent{.sender = peer.actor,
                                .sentTime = clock(),
                                .viewId = call.viewId,
                                .method = std::move(call.method),
                                .arguments = std::move(call.arguments)},
                true);
}

void RoomHall::Relay(PeerId id, Peer& peer, Room& room, wire::Stream& stream) {
    if (stream.sender != peer.actor || OwnerOf(room, stream.viewId) != peer.actor) {
        return Strike(id, peer, "a stream in another's name");
    }
    outbox.Send(PeersOf(room, id),
                wire::StreamEvent{.sender = peer.actor,
                                  .sentTime = clock(),
                                  .viewId = stream.viewId,
                                  .sequence = stream.sequence,
                                  .values = std::move(stream.values)},
                false);
}

std::int32_t RoomHall::OwnerOf(const Room& room, std::int32_t viewId) const {
    if (viewId < kViewsPerActor) return room.host;
    const auto found = room.objects.find(viewId);
    return found == room.objects.end() ? 0 : found->second.owner;
}

}  // namespace server
