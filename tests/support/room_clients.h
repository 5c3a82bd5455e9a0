/*
 * Connects real room clients to a relay on loopback and records what each of them hears, so that a
 * test can wait for an outcome and then look at the record. `RoomsOnLoopback` owns the relay and
 * the clients, and `Until` drives them all from the calling thread. `Connected` builds on `Add`,
 * and `InRoom` on `Connected`, each waiting through `Until` for its own step. `Barrier` uses a
 * player property as a marker, to tell when earlier messages have arrived.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/rooms/network_room.h"
#include "server/rooms/room_relay.h"

namespace test {

/// Everything a client of the room service heard, in order.
struct HeardRooms : platform::RoomListener {
    void OnConnectedToMaster() override { events.push_back("master"); }
    void OnDisconnected(const std::string& reason) override { events.push_back("disconnected: " + reason); }
    void OnJoinedLobby() override { events.push_back("lobby"); }
    void OnLeftLobby() override { events.push_back("left lobby"); }
    // Room lists, property changes and objects go into vectors of their own, so their order
    // relative to `events` is not recorded.
    void OnRoomListUpdate(const std::vector<platform::RoomInfo>& changed) override {
        reports.push_back(changed);
    }
    void OnCreatedRoom() override { events.push_back("created"); }
    void OnCreateRoomFailed(const std::string& message) override {
        events.push_back("create failed: " + message);
    }
    void OnJoinedRoom() override { events.push_back("joined"); }
    void OnJoinRoomFailed(const std::string& message) override {
        events.push_back("join failed: " + message);
    }
    void OnJoinRandomFailed(const std::string& message) override {
        events.push_back("random failed: " + message);
    }
    void OnLeftRoom() override { events.push_back("left"); }
    void OnPlayerEnteredRoom(const platform::RoomPlayer& player) override {
        events.push_back("entered " + std::to_string(player.actorNumber));
        entered.push_back(player);
    }
    void OnPlayerLeftRoom(const platform::RoomPlayer& player) override {
        // For actor 2 this gives "inactive 2" when the player is flagged inactive, and "gone 2"
        // otherwise.
        events.push_back((player.isInactive ? "inactive " : "gone ") + std::to_string(player.actorNumber));
    }
    void OnPlayerPropertiesUpdate(const platform::RoomPlayer& player,
                                  const platform::RoomProperties& changed) override {
        playerChanges.emplace_back(player.actorNumber, changed);
    }
    void OnRoomPropertiesUpdate(const platform::RoomProperties& changed) override {
        roomChanges.push_back(changed);
    }
    void OnMasterClientSwitched(const platform::RoomPlayer& host) override {
        events.push_back("host " + std::to_string(host.actorNumber));
    }
    void OnInstantiate(const platform::NetworkObject& object) override { objects.push_back(object); }
    void OnLoadLevel(const std::string& scene) override { events.push_back("load " + scene); }

    // Compares whole entries, so "join failed" does not find "join failed: full". Nothing here
    // clears `events`, so an event from long before still counts.
    bool Heard(const std::string& event) const { return std::ranges::find(events, event) != events.end(); }

    std::vector<std::string> events;
    // One entry for each update, with the rooms that update reported, not a merged list.
    std::vector<std::vector<platform::RoomInfo>> reports;
    std::vector<platform::RoomPlayer> entered;
    std::vector<std::pair<int, platform::RoomProperties>> playerChanges;
    std::vector<platform::RoomProperties> roomChanges;
    std::vector<platform::NetworkObject> objects;
};

/// One client of the relay, with what it heard.
struct RoomClient {
    RoomClient(int port, std::string nickname, std::function<double()> clock = {})
        : room({.host = "127.0.0.1", .port = port, .streamsPerSecond = 60, .clock = std::move(clock)}) {
        // Registered before any connection is made, so the record starts with the first event.
        room.AddListener(heard);
        room.SetNickname(std::move(nickname));
    }
    // `heard` is declared after `room` and so is destroyed before it. The listener has to come off
    // while both still exist.
    ~RoomClient() { room.RemoveListener(heard); }

    platform::NetworkRoom room;
    HeardRooms heard;
};

/// A real relay on loopback and real clients of it. The clients hear only when `Until` polls them.
class RoomsOnLoopback {
public:
    explicit RoomsOnLoopback(server::RelayOptions options = {}) : relay(std::move(options)) {}

    RoomClient& Add(std::string nickname, std::function<double()> clock = {}) {
        // Held by pointer, so that the returned reference and the listener registered inside the
        // client stay valid when the vector grows.
        return *clients.emplace_back(
            std::make_unique<RoomClient>(relay.Port(), std::move(nickname), std::move(clock)));
    }
    /// Connected to the relay.
    RoomClient& Connected(std::string nickname) {
        RoomClient& client = Add(std::move(nickname));
        EXPECT_TRUE(client.room.Connect());
        // A failed expectation is recorded but does not stop the helper: the client is returned
        // even if it never connected.
        EXPECT_TRUE(Until([&] { return client.room.State() == platform::ClientState::ConnectedToMaster; }));
        return client;
    }
    /// In the room `name`, made for `players` when it is not there yet.
    RoomClient& InRoom(std::string nickname, const std::string& name, int players = 4) {
        RoomClient& client = Connected(std::move(nickname));
        EXPECT_TRUE(client.room.JoinOrCreateRoom(name, {.maxPlayers = players}));
        EXPECT_TRUE(Until([&] { return client.room.InRoom(); }));
        return client;
    }

    /// Polls every client until `done` holds; false when it does not within the deadline.
    bool Until(const std::function<bool()>& done,
               std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (true) {
            // Polling comes before the test, and the test before the clock, so even a deadline of
            // zero gives one round, and success in the last round counts.
            for (const auto& client : clients) client->room.Poll();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// Returns once everything `from` sent before has reached every other client of its room: the relay
    /// handles a client's messages in order and delivers them in order, so a mark sent last arrives last.
    bool Barrier(RoomClient& from) {
        // The count is shared by all senders and never repeats. After a second barrier from the
        // same client, a view that still shows 1 does not pass for 2. `from` has to be in a room
        // already.
        const int mark = ++marks;
        from.room.SetLocalPlayerProperties({{"mark", mark}});
        const int actor = from.room.LocalActorNumber();
        return Until([&] {
            for (const auto& client : clients) {
                // Clients in another room or in none are passed over. The sender is in `clients`
                // too, so its own view must also show the mark.
                if (!client->room.InRoom() || client->room.CurrentRoom().name != from.room.CurrentRoom().name)
                    continue;
                const auto players = client->room.Players();
                const auto found = std::ranges::find(players, actor, &platform::RoomPlayer::actorNumber);
                if (found == players.end() || platform::Property<int>(found->properties, "mark") != mark) {
                    return false;
                }
            }
            return true;
        });
    }

    // Declared before `clients`, so the clients are destroyed first, while the relay still exists.
    server::RoomRelay relay;
    int marks = 0;
    std::vector<std::unique_ptr<RoomClient>> clients;
};

}  // namespace test
