/*
 * Drives an OfflineRoom through its public calls, with no server behind it. The first test records
 * each callback as a string and compares the whole sequence at the end, so an extra, missing or
 * misplaced event fails it. The second attaches a handler to a spawned object and checks which
 * call targets reach it. Both must switch offline mode on and create a room before the rest can
 * work.
 */
#include "platform/rooms/offline_room.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

using testing::ElementsAre;

struct Heard : RoomListener {
    void OnConnectedToMaster() override { events.push_back("master"); }
    void OnCreatedRoom() override { events.push_back("created"); }
    void OnJoinedRoom() override { events.push_back("joined"); }
    void OnLeftRoom() override { events.push_back("left"); }
    void OnJoinRandomFailed(const std::string&) override { events.push_back("random failed"); }
    void OnPlayerPropertiesUpdate(const RoomPlayer& player, const RoomProperties& changed) override {
        // Reads the first key without a check, so an update has to carry at least one property.
        // Further keys in the same update are not recorded.
        events.push_back(player.nickname + " " + changed.begin()->first);
    }
    std::vector<std::string> events;
};

TEST(OfflineRoom, OneLocalPlayerWhoIsActorOneAndHost) {
    OfflineRoom rooms([] { return 12.5; });
    Heard heard;
    rooms.AddListener(heard);
    EXPECT_FALSE(rooms.CreateRoom("early", {}));  // Not yet offline.
    EXPECT_EQ(StateName(rooms.State()), "Disconnected");

    rooms.SetOfflineMode(true);
    rooms.SetNickname("night_runner");
    ASSERT_TRUE(
        rooms.CreateRoom("offline_room", {.maxPlayers = 4,
                                          .customProperties = {{"GAMEMODE", 2}, {"PASSWORD", std::string()}},
                                          .listedProperties = {"PASSWORD"}}));
    EXPECT_TRUE(rooms.InRoom());
    EXPECT_EQ(StateName(rooms.State()), "Joined");
    EXPECT_TRUE(rooms.IsMasterClient());
    EXPECT_EQ(rooms.LocalActorNumber(), 1);
    ASSERT_EQ(rooms.Players().size(), 1U);
    EXPECT_EQ(rooms.Players()[0].nickname, "night_runner");
    EXPECT_EQ(rooms.CurrentRoom().listedProperties.size(), 1U);
    EXPECT_EQ(Property<int>(rooms.RoomCustomProperties(), "GAMEMODE"), 2);
    // The clock passed to the constructor is what the room reports as server time.
    EXPECT_EQ(rooms.ServerTime(), 12.5);

    rooms.SetLocalPlayerProperties({{"isPlayerReady", true}});
    EXPECT_EQ(Property<bool>(rooms.Players()[0].properties, "isPlayerReady"), true);
    rooms.JoinRandomRoom({}, 0);  // Refused: already in a room.
    rooms.LeaveRoom(true);
    rooms.JoinRandomRoom({}, 0);
    // "master" comes from SetOfflineMode and again after leaving. "random failed" stands once
    // although JoinRandomRoom ran twice, so the refused first call raised no event.
    EXPECT_THAT(heard.events, ElementsAre("master", "created", "joined", "night_runner isPlayerReady", "left",
                                          "master", "random failed"));
    // heard was declared after rooms and is destroyed first, so it is taken off before it goes
    // away.
    rooms.RemoveListener(heard);
}

TEST(OfflineRoom, CallsToAllRunAtOnceAndToOthersGoNowhere) {
    OfflineRoom rooms;
    rooms.SetOfflineMode(true);
    rooms.CreateRoom("offline_room", {});
    const NetworkObject car =
        rooms.Instantiate("Car/mazda_rx7", engine::Vec3(1, 0, 2), engine::Quat(1, 0, 0, 0), 0);
    EXPECT_TRUE(rooms.IsMine(car.viewId));
    EXPECT_EQ(rooms.OwnerOf(car.viewId), 1);
    // The same prefab spawned twice gets two view ids, so calls can tell the objects apart.
    EXPECT_NE(rooms.Instantiate("Car/mazda_rx7", {}, {1, 0, 0, 0}, 0).viewId, car.viewId);

    std::vector<std::string> calls;
    rooms.AttachView(car.viewId, {.onCall = [&](const std::string& method, const RoomArguments& arguments,
                                                const CallInfo& info) {
                         // std::to_string prints six decimals, so 13.0f is recorded as 13.000000.
                         // std::get throws if the argument arrives as another type than float.
                         calls.push_back(method + " " + std::to_string(std::get<float>(arguments[0])) +
                                         " from " + std::to_string(info.senderActor));
                     }});
    // There is nobody else in the room, yet the call counts as sent: it returns true and the
    // handler stays silent.
    EXPECT_TRUE(rooms.Call(car.viewId, "CorrectedTotalDriftScore", CallTarget::Others, {12.0f}));
    EXPECT_TRUE(rooms.Call(car.viewId, "CorrectedTotalDriftScore", CallTarget::All, {13.0f}));
    // Nothing is pumped or awaited in between, so the handler must have run inside Call.
    EXPECT_THAT(calls, ElementsAre("CorrectedTotalDriftScore 13.000000 from 1"));

    rooms.LeaveRoom(true);
    // Leaving the room ends its views: the call reports false, and the handler is not run again.
    EXPECT_FALSE(rooms.Call(car.viewId, "CorrectedTotalDriftScore", CallTarget::All, {14.0f}));
    EXPECT_EQ(calls.size(), 1U);
}

}  // namespace
}  // namespace platform
