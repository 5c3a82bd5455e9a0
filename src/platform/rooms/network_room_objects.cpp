// The objects of a network room: made over the room, their remote calls, and the state streams of those
// that this client owns.

#include "engine/core/log.h"
#include "platform/rooms/network_room.h"
#include "platform/rooms/wire_values.h"

namespace platform {

// Reserves a view id, sends the object to the room, and records the id as used and owned only once
// the packet is on its way. A result whose viewId is 0 was not made in the room, though its other
// fields are filled in.
NetworkObject NetworkRoom::Instantiate(const std::string& prefab, engine::Vec3 position,
                                       engine::Quat rotation, int group) {
    if (!Online()) return offline.Instantiate(prefab, position, rotation, group);
    NetworkObject object{.viewId = 0,
                         .ownerActor = LocalActorNumber(),
                         .prefab = prefab,
                         .position = position,
                         .rotation = rotation,
                         .group = group};
    if (!room || nextView >= kViewsPerActor) return object;
    // Each actor numbers its views in a block of its own, so clients can pick ids without asking
    // anyone. With blocks of 1000, say, actor 3 with nextView 5 gets 3005. The check above keeps
    // nextView from running into the next actor's block.
    object.viewId = room->localActor * kViewsPerActor + nextView;
    const wire::Object sent{.viewId = object.viewId,
                            .owner = object.ownerActor,
                            .prefab = prefab,
                            .position = {position.x, position.y, position.z},
                            .rotation = {rotation.w, rotation.x, rotation.y, rotation.z},
                            .group = group};
    auto packet = CheckedPacket(wire::Instantiate{sent});
    if (!packet || !SendPacket(std::move(*packet), true)) {
        object.viewId = 0;
        return object;
    }
    // Counted only after the send, so a failed attempt leaves its number for the next object.
    ++nextView;
    room->owners[object.viewId] = room->localActor;
    return object;
}

// Registered with the offline room too, so the view gets its calls whichever mode is in force
// later. The copy must be handed over before the move below empties it.
void NetworkRoom::AttachView(int viewId, View view) {
    offline.AttachView(viewId, view);
    views.insert_or_assign(viewId, std::move(view));
}

void NetworkRoom::DetachView(int viewId) {
    offline.DetachView(viewId);
    views.erase(viewId);
    streamSequences.erase(viewId);
}

bool NetworkRoom::IsMine(int viewId) const {
    if (!Online()) return offline.IsMine(viewId);
    return room && OwnerOf(viewId) == room->localActor;
}

int NetworkRoom::OwnerOf(int viewId) const {
    if (!Online()) return offline.OwnerOf(viewId);
    if (!room) return 0;
    // Views below the first actor's block are not looked up in owners: they follow whoever is host
    // now, so a change of host moves them at once.
    if (viewId < kViewsPerActor) return room->host;
    const auto found = room->owners.find(viewId);
    return found == room->owners.end() ? 0 : found->second;
}

bool NetworkRoom::Call(int viewId, const std::string& method, CallTarget target, RoomArguments arguments) {
    if (!Online()) return offline.Call(viewId, method, target, std::move(arguments));
    if (!room) return false;
    auto packet = CheckedPacket(
        wire::Call{.sender = room->localActor,
                   .viewId = viewId,
                   .method = method,
                   .target = target == CallTarget::All ? wire::Target::All : wire::Target::Others,
                   .arguments = ToWire(arguments)});
    if (!packet) {
        engine::LogWarning("The call {} is beyond the limits of the wire and is not sent", method);
        return false;
    }
    // The local run comes after the send, so a call that could not go out does not run here
    // either.
    if (!SendPacket(std::move(*packet), true)) return false;
    if (target == CallTarget::All) {
        const auto found = views.find(viewId);
        if (found == views.end() || !found->second.onCall) return true;
        const auto onCall = found->second.onCall;  // The call may detach the view.
        onCall(method, arguments, CallInfo{.senderActor = room->localActor, .sentTime = ServerTime()});
    }
    return true;
}

void NetworkRoom::SendStreams(double now) {
    if (!room || now < nextStreamAt) return;
    // From the time that was due, not from this frame's, so that frames of any length keep the rate; a
    // long stall is not made up for with a burst.
    const double interval = 1 / std::max(options.streamsPerSecond, 1.0);
    // At 10 a second, a stream due at 5.00 and sent at 5.03 makes the next one due at 5.10. After
    // a stall until 8.00 it is 7.90 instead of 5.10.
    nextStreamAt = std::max(nextStreamAt + interval, now - interval);
    std::vector<int> owned;
    // The ids are gathered first, because a writer that attaches or detaches views would change
    // the map under this loop.
    for (const auto& [viewId, view] : views) {
        if (view.writeStream && IsMine(viewId)) owned.push_back(viewId);
    }
    for (const int viewId : owned) {
        // A copy, since writing may attach or detach views.
        const auto found = views.find(viewId);
        if (found == views.end() || !found->second.writeStream || !room) continue;
        const auto writeStream = found->second.writeStream;
        RoomArguments written;
        writeStream(written);
        if (written.empty()) continue;
        // A view's first frame gets 1, as a new entry starts from 0. A writer that wrote nothing
        // uses up no number.
        const std::uint32_t sequence = ++streamSequences[viewId];
        auto packet = CheckedPacket(wire::Stream{
            .sender = room->localActor, .viewId = viewId, .sequence = sequence, .values = ToWire(written)});
        if (packet) SendPacket(std::move(*packet), false);
    }
}

}  // namespace platform
