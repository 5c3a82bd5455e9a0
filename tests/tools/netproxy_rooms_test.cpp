#include <gmock/gmock.h>

#include "netproxy/proxy.h"
#include "support/room_clients.h"

namespace netproxy {
namespace {

using namespace std::chrono_literals;

TEST(ProxyRooms, PlayersMeetAndChatInOrderOverABadLink) {
    const Impairment bad{.delay = 50ms, .jitter = 10ms, .loss = 0.05};
    server::RoomRelay relay({});
    Proxy link({.serverPort = static_cast<std::uint16_t>(relay.Port()), .toServer = bad, .toClients = bad});
    test::RoomClient host(link.Port(), "Ana");
    test::RoomClient guest(link.Port(), "Ben");
    const auto until = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            host.room.Poll();
            guest.room.Poll();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    };

    ASSERT_TRUE(host.room.Connect());
    ASSERT_TRUE(guest.room.Connect());
    ASSERT_TRUE(until([&] {
        return host.room.State() == platform::ClientState::ConnectedToMaster &&
               guest.room.State() == platform::ClientState::ConnectedToMaster;
    }));
    ASSERT_TRUE(host.room.JoinOrCreateRoom("Dunes", {.maxPlayers = 2}));
    ASSERT_TRUE(until([&] { return host.room.InRoom(); }));
    ASSERT_TRUE(guest.room.JoinRoom("Dunes"));
    ASSERT_TRUE(until([&] { return guest.room.InRoom() && host.heard.Heard("entered 2"); }));

    std::vector<std::string> heard;
    host.room.AttachView(1, {.onCall = [&](const std::string&, const platform::RoomArguments& arguments,
                                           const platform::CallInfo&) {
                             heard.push_back(std::get<std::string>(arguments.at(0)));
                         }});
    guest.room.AttachView(1, {});
    std::vector<std::string> said;
    for (int line = 0; line < 40; ++line) {
        said.push_back("line " + std::to_string(line));
        ASSERT_TRUE(guest.room.Call(1, "Chat", platform::CallTarget::Others, {said.back()}));
        guest.room.Poll();
    }
    ASSERT_TRUE(until([&] { return heard.size() >= said.size(); }));
    EXPECT_EQ(heard, said);
    const auto counts = link.Counts();
    EXPECT_EQ(counts.clients, 2u);
    EXPECT_GT(counts.toServer.lost + counts.toClients.lost, 0u);
}

}  // namespace
}  // namespace netproxy
