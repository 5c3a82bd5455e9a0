// What the lobby's visitors hear of the rooms: the whole list on entering, then what changed, at most
// once in each of their report periods.
#include <algorithm>
#include <utility>

#include "server/rooms/room_hall.h"

namespace server {

// The changes of this pass are first added to the set each visitor keeps, and then those whose
// report time has come are served. A visitor not yet due keeps its set, so a change made meanwhile
// waits for its next report.
void RoomHall::ReportChanges(double now) {
    if (!changedRooms.empty()) {
        for (auto& [id, visitor] : lobby) {
            // The flag can only turn from false to true here: a room that was visible and then
            // hidden within one period stays true, and so is reported as removed.
            for (const auto& [name, visible] : changedRooms) visitor.changed[name] |= visible;
        }
        changedRooms.clear();
    }
    // Visitors due at once who missed the same changes share one report.
    std::map<ChangedRooms, std::vector<PeerId>> due;
    for (auto& [id, visitor] : lobby) {
        if (visitor.changed.empty() || now < visitor.nextReportAt) continue;
        // Taking the set out empties it for the next period and makes it the key: two visitors who
        // both missed rooms A and B fall under one entry.
        due[std::exchange(visitor.changed, {})].push_back(id);
    }
    for (const auto& [changed, visitors] : due) {
        wire::RoomList report;
        for (const auto& [name, visible] : changed) {
            const auto found = rooms.find(name);
            if (found != rooms.end() && found->second.settings.isVisible) {
                report.rooms.push_back(Listing(found->second));
            } else if (visible) {
                report.rooms.push_back({.name = name, .isOpen = false, .removed = true});
            }
        }
        // Happens when the changed rooms were hidden throughout. The report times stay as they
        // were, so the next visible change is not held back.
        if (report.rooms.empty()) continue;
        for (const PeerId id : visitors) lobby[id].nextReportAt = NextReportAt(now);
        for (std::size_t first = 0; first < report.rooms.size(); first += wire::limits::kRoomsPerReport) {
            const auto last = std::min(report.rooms.size(), first + wire::limits::kRoomsPerReport);
            wire::RoomList part{{report.rooms.begin() + first, report.rooms.begin() + last}};
            outbox.Send(visitors, part, true);
        }
    }
}

double RoomHall::NextReportAt(double now) const { return now + limits.lobbyReportSeconds; }

// Uses the same bound per message as ReportChanges, sending the list each time it fills up.
void RoomHall::SendLobbyAll(PeerId id) {
    const PeerId to[] = {id};
    outbox.Send(to, wire::LobbyJoined{}, true);
    wire::RoomList part;
    for (const auto& [name, room] : rooms) {
        if (!room.settings.isVisible) continue;
        part.rooms.push_back(Listing(room));
        if (part.rooms.size() == wire::limits::kRoomsPerReport) {
            outbox.Send(to, part, true);
            part.rooms.clear();
        }
    }
    // The first report goes even when empty, so that the lobby knows where it stands.
    if (!part.rooms.empty() || rooms.empty()) outbox.Send(to, part, true);
}

wire::RoomListing RoomHall::Listing(const Room& room) const {
    wire::RoomListing listing{.name = room.name,
                              .playerCount = static_cast<std::uint8_t>(SeatCount(room)),
                              .maxPlayers = room.settings.maxPlayers,
                              .isOpen = room.settings.isOpen,
                              .isVisible = room.settings.isVisible};
    // Properties outside listedKeys stay within the room; a listed key that the room has not set
    // is passed over.
    for (const std::string& key : room.settings.listedKeys) {
        if (const auto found = room.settings.properties.find(key); found != room.settings.properties.end()) {
            listing.listed.insert(*found);
        }
    }
    return listing;
}

}  // namespace server
