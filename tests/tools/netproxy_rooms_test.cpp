/*
 * Plays rooms over a real relay while each player's traffic passes through a proxy that can delay,
 * lose or damage it. The fixture creates the players, brings them into one room and sends numbered
 * lines between them. The tests compare the lines heard with those sent, and then read the
 * proxies' counters to prove that the links really did harm.
 */
#include <gmock/gmock.h>

#include "netproxy/proxy.h"
#include "support/room_clients.h"

namespace netproxy {
namespace {

using namespace std::chrono_literals;

/// A real relay, and players who each reach it through a link of their own.
class RoomsThroughLinks : public testing::Test {
protected:
    // Adds one link and one player per call, so links[i] belongs to the i-th player created. Both
    // are held by pointer, so returned references survive later calls.
    test::RoomClient& Player(const std::string& nickname, const Impairment& link, std::uint64_t seed = 1) {
        const auto& proxy = links.emplace_back(
            std::make_unique<Proxy>(ProxyOptions{.serverPort = static_cast<std::uint16_t>(relay.Port()),
                                                 .toServer = link,
                                                 .toClients = link,
                                                 .seed = seed}));
        return *players.emplace_back(std::make_unique<test::RoomClient>(proxy->Port(), nickname));
    }

    bool Until(const std::function<bool()>& done) {
        // Real time, since the relay and the proxies run on it.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Polls all players, not just the one waited for, so that the others keep up their
            // side of the connection meanwhile.
            for (const auto& player : players) player->room.Poll();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    void Join(test::RoomClient& player) {
        ASSERT_TRUE(player.room.Connect());
        ASSERT_TRUE(Until([&] { return player.room.State() == platform::ClientState::ConnectedToMaster; }));
        // The first player to come here creates the room and the next one joins it.
        ASSERT_TRUE(player.room.JoinOrCreateRoom("Dunes", {.maxPlayers = 4}));
        ASSERT_TRUE(Until([&] { return player.room.InRoom(); }));
    }

    /// `from` says numbered lines to the others; returns what `to` heard.
    std::vector<std::string> Chat(test::RoomClient& from, test::RoomClient& to, int lines) {
        std::vector<std::string> heard;
        // The handler writes to a local list, so the view must be detached before this method
        // returns.
        to.room.AttachView(1, {.onCall = [&](const std::string&, const platform::RoomArguments& arguments,
                                             const platform::CallInfo&) {
                               heard.push_back(std::get<std::string>(arguments.at(0)));
                           }});
        from.room.AttachView(1, {});
        for (int line = 0; line < lines; ++line) {
            EXPECT_TRUE(
                from.room.Call(1, "Chat", platform::CallTarget::Others, {"line " + std::to_string(line)}));
            from.room.Poll();
        }
        // The result is ignored on purpose: after a timeout the list is short, and the caller's
        // comparison shows which lines are missing.
        Until([&] { return heard.size() >= std::size_t(lines); });
        to.room.DetachView(1);
        from.room.DetachView(1);
        return heard;
    }

    static std::vector<std::string> Lines(int count) {
        std::vector<std::string> lines;
        for (int line = 0; line < count; ++line) lines.push_back("line " + std::to_string(line));
        return lines;
    }

    // Members are destroyed in reverse order: first the players, then their links, and the relay
    // last.
    server::RoomRelay relay{{}};
    std::vector<std::unique_ptr<Proxy>> links;
    std::vector<std::unique_ptr<test::RoomClient>> players;
};

TEST_F(RoomsThroughLinks, PlayersMeetAndChatInOrderOverABadLink) {
    // Each way takes 40 to 60 ms and loses about one datagram in twenty.
    const Impairment bad{.delay = 50ms, .jitter = 10ms, .loss = 0.05};
    test::RoomClient& host = Player("Ana", bad);
    test::RoomClient& guest = Player("Ben", bad);
    Join(host);
    Join(guest);
    // The lines go to the others in the room, so the host must know of the guest before the chat
    // starts.
    ASSERT_TRUE(Until([&] { return host.heard.Heard("entered 2"); }));

    EXPECT_EQ(Chat(guest, host, 40), Lines(40));
    // Without a loss, the ordered chat would prove nothing about bad links.
    EXPECT_GT(links[0]->Counts().toServer.lost + links[1]->Counts().toClients.lost, 0u);
}

TEST_F(RoomsThroughLinks, AMangledLinkHarmsNeitherTheRelayNorTheOtherPlayers) {
    test::RoomClient& host = Player("Ana", {});
    test::RoomClient& guest = Player("Ben", {});
    Join(host);
    Join(guest);
    // The fixed seed repeats the same sequence of random draws on each run.
    test::RoomClient& mangled = Player("Cy", {.duplicate = 0.3, .truncate = 0.3, .corrupt = 0.3}, 5);
    ASSERT_TRUE(mangled.room.Connect());
    // The relay may let that player go, or the player may give up: either way the others play on.
    Until([&] {
        // Over 200 datagrams from the third player are plenty for damage at these rates. The wait
        // may also end by timeout, which is no failure here.
        return links[2]->Counts().toServer.received > 200 ||
               mangled.room.State() == platform::ClientState::Disconnected;
    });
    // The two players on clean links must still hear everything, in order.
    EXPECT_EQ(Chat(guest, host, 20), Lines(20));
    const auto damage = links[2]->Counts().toServer;
    // Shows that the third link did damage what it carried.
    EXPECT_GT(damage.truncated + damage.corrupted + damage.duplicated, 0u);
}

}  // namespace
}  // namespace netproxy
