#include "platform/rooms/network_room.h"

#include <gtest/gtest.h>

#include "support/room_clients.h"

namespace {

using platform::CallInfo;
using platform::CallTarget;
using platform::ClientState;
using platform::RoomArguments;
using platform::RoomProperties;
using test::RoomClient;
using test::RoomsOnLoopback;

TEST(NetworkRoom, TwoClientsMeetInARoomAndTheFirstIsHost) {
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.InRoom("Ana", "Dunes", 2);
    RoomClient& guest = rooms.InRoom("Ben", "Dunes", 2);

    ASSERT_TRUE(rooms.Until([&] { return host.heard.Heard("entered 2"); }));
    EXPECT_EQ(host.heard.events, (std::vector<std::string>{"master", "created", "joined", "entered 2"}));
    EXPECT_TRUE(host.room.IsMasterClient());
    EXPECT_FALSE(guest.room.IsMasterClient());
    EXPECT_EQ(guest.room.MasterClientActor(), 1);
    EXPECT_EQ(guest.room.LocalActorNumber(), 2);
    ASSERT_EQ(guest.room.Players().size(), 2u);
    EXPECT_EQ(guest.room.Players()[0].nickname, "Ana");
    EXPECT_TRUE(guest.room.Players()[1].isLocal);
    EXPECT_EQ(host.heard.entered.at(0).nickname, "Ben");
    // Full now: a third is refused.
    RoomClient& third = rooms.Connected("Cy");
    third.room.JoinRoom("Dunes");
    ASSERT_TRUE(rooms.Until([&] { return third.heard.Heard("join failed: the room is full or closed"); }));
    EXPECT_EQ(third.room.State(), ClientState::ConnectedToMaster);
}

TEST(NetworkRoom, CallsCarryTheSenderThatTheRelayKnows) {
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.InRoom("Ana", "Dunes");
    RoomClient& guest = rooms.InRoom("Ben", "Dunes");
    std::vector<std::pair<std::string, CallInfo>> hostHeard, guestHeard;
    const auto record = [](auto& into) {
        return platform::RoomService::View{.onCall = [&into](const std::string& method,
                                                             const RoomArguments& arguments,
                                                             const CallInfo& info) {
            into.emplace_back(method + ":" + std::get<std::string>(arguments.at(0)), info);
        }};
    };
    host.room.AttachView(1, record(hostHeard));
    guest.room.AttachView(1, record(guestHeard));

    ASSERT_TRUE(guest.room.Call(1, "Chat", CallTarget::All, {std::string("hello")}));
    ASSERT_EQ(guestHeard.size(), 1u);  // At once, inside the send.
    ASSERT_TRUE(host.room.Call(1, "Chat", CallTarget::Others, {std::string("hi")}));
    EXPECT_TRUE(hostHeard.empty());
    ASSERT_TRUE(rooms.Until([&] { return hostHeard.size() == 1 && guestHeard.size() == 2; }));
    EXPECT_EQ(hostHeard[0].first, "Chat:hello");
    EXPECT_EQ(hostHeard[0].second.senderActor, 2);
    EXPECT_EQ(guestHeard[1].first, "Chat:hi");
    EXPECT_EQ(guestHeard[1].second.senderActor, 1);
    EXPECT_NEAR(guestHeard[1].second.sentTime, guest.room.ServerTime(), 0.5);
}

TEST(NetworkRoom, ALaterJoinerGetsTheObjectsAndTheirStreams) {
    RoomsOnLoopback rooms;
    RoomClient& host = rooms.InRoom("Ana", "Dunes");
    const platform::NetworkObject car = host.room.Instantiate("Car/Drifter", {1, 2, 3}, {1, 0, 0, 0}, 0);
    EXPECT_EQ(car.viewId, 1001);
    EXPECT_TRUE(host.room.IsMine(car.viewId));
    float steer = 0.25f;
    host.room.AttachView(car.viewId, {.writeStream = [&](RoomArguments& out) {
                             out = {steer, engine::Vec3(4, 5, 6)};
                         }});

    RoomClient& guest = rooms.InRoom("Ben", "Dunes");
    ASSERT_EQ(guest.heard.objects.size(), 1u);
    EXPECT_EQ(guest.heard.objects[0].prefab, "Car/Drifter");
    EXPECT_EQ(guest.heard.objects[0].ownerActor, 1);
    EXPECT_EQ(guest.heard.objects[0].position, engine::Vec3(1, 2, 3));
    EXPECT_FALSE(guest.room.IsMine(car.viewId));
    EXPECT_EQ(guest.room.OwnerOf(car.viewId), 1);
    std::vector<RoomArguments> frames;
    guest.room.AttachView(car.viewId, {.readStream = [&](const RoomArguments& read, const CallInfo& info) {
                              EXPECT_EQ(info.senderActor, 1);
                              frames.push_back(read);
                          }});
    ASSERT_TRUE(rooms.Until([&] { return !frames.empty(); }));
    EXPECT_EQ(std::get<float>(frames.back().at(0)), 0.25f);
    EXPECT_EQ(std::get<engine::Vec3>(frames.back().at(1)), engine::Vec3(4, 5, 6));
    steer = -1;
    ASSERT_TRUE(rooms.Until([&] { return std::get<float>(frames.back().at(0)) == -1; }));
}

}  // namespace
