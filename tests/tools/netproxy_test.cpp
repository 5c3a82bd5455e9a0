/*
 * Checks the datagram proxy over real loopback sockets, with the tests playing both client and
 * server. Most tests start a proxy through the fixture, send from one socket, read at the other
 * and compare what arrived with the proxy's counters. The proxy works alongside the test, so
 * counters are waited for before anything relies on them. The last two tests do without the
 * fixture: one calls the damage function directly, the other tries wrong setups and the
 * command-line program.
 */
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "netproxy/proxy.h"
#include "netproxy/socket.h"
#include "support/program.h"

namespace netproxy {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Far longer than any delay here, so that a slow machine fails no test, while a lost datagram is noticed.
constexpr auto kPatience = 5s;

// Port 0 lets the system pick a free port when the socket is bound.
Address Loopback(std::uint16_t port = 0) { return Address::Resolve("127.0.0.1", port); }

Socket OpenUdp() {
    Socket socket = Bind(Loopback(), SOCK_DGRAM);
    EnlargeBuffers(socket.Get());
    return socket;
}

void SendTo(const Socket& socket, const Address& to, std::string_view bytes) {
    ASSERT_EQ(sendto(socket.Get(), bytes.data(), bytes.size(), 0, to.Get(), to.length),
              static_cast<ssize_t>(bytes.size()));
}

struct Datagram {
    std::string bytes;
    Address from;
};

// Tries to read before it waits, so even a patience of zero takes a datagram that is already
// there. Gives nothing once the deadline has passed.
std::optional<Datagram> Receive(const Socket& socket, Clock::duration patience = kPatience) {
    const auto deadline = Clock::now() + patience;
    for (;;) {
        // Larger than any UDP payload, so nothing is cut off. The address length goes in as the
        // room available and comes back as the length used, so it is set anew for each try.
        Datagram datagram{std::string(65536, '\0'), {}};
        datagram.from.length = sizeof datagram.from.storage;
        const auto size =
            recvfrom(socket.Get(), datagram.bytes.data(), datagram.bytes.size(), 0,
                     reinterpret_cast<sockaddr*>(&datagram.from.storage), &datagram.from.length);
        if (size >= 0) {
            datagram.bytes.resize(size);
            return datagram;
        }
        // Rounded up: 0.4 ms left becomes a wait of 1 ms, where rounding down would give up early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd watched{socket.Get(), POLLIN, 0};
        // The result does not matter, since the loop tries to read again and the deadline decides.
        poll(&watched, 1, static_cast<int>(left));
    }
}

template <class Condition>
bool Eventually(Condition condition) {
    const auto deadline = Clock::now() + kPatience;
    // The condition is tested before the clock, so one that has come true counts even when time is
    // up.
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

/// A client and a server on the loopback, with the proxy between them.
class ProxyTest : public testing::Test {
protected:
    void Start(ProxyOptions options) {
        // Replaces any port the caller gave with that of the fixture's server.
        options.serverPort = Address::Local(server.Get()).Port();
        // A second call destroys the earlier proxy, so counters and random draws start afresh. The
        // port may change too, which is why the address is taken again.
        proxy.emplace(options);
        proxyAddress = Loopback(proxy->Port());
    }

    /// Sends `count` numbered datagrams from the client, and returns the numbers that reach the server.
    /// Waits for the proxy between bursts, so that no buffer of the system drops any on the way.
    std::vector<int> SendNumbered(int count) {
        constexpr int kBurst = 100;
        std::vector<int> arrived;
        for (int sent = 0; sent < count;) {
            // Advances the outer loop's counter as well: 200 datagrams go out as 0 to 99 and then
            // 100 to 199.
            for (const int end = std::min(count, sent + kBurst); sent < end; ++sent) {
                SendTo(client, proxyAddress, std::to_string(sent));
            }
            // Once all are received and none is held, the fate of each is settled and the
            // delivered count is final for this burst.
            EXPECT_TRUE(Eventually([&] {
                const auto counts = proxy->Counts();
                return counts.toServer.received == std::uint64_t(sent) && counts.held == 0;
            }));
            // Reads exactly as many as were delivered, so lost datagrams cost no waiting. If one
            // fails to come, the list stays short and the caller's checks show it.
            while (arrived.size() < proxy->Counts().toServer.delivered) {
                const auto datagram = Receive(server);
                if (!datagram) break;
                arrived.push_back(std::stoi(datagram->bytes));
            }
        }
        return arrived;
    }

    Socket server = OpenUdp();
    Socket client = OpenUdp();
    std::optional<Proxy> proxy;
    Address proxyAddress;
};

TEST_F(ProxyTest, AnEchoTakesTheDelayOfBothWaysAndNoMore) {
    struct Case {
        Milliseconds delay;
        Milliseconds jitter;
    };
    // The slack allows for a loaded machine; a datagram must never come early.
    constexpr Milliseconds kSlack{40};
    // The first link allows a round trip of 100 to 140 ms, the second 20 to 140 ms, slack
    // included.
    for (const Case& link : {Case{50ms, 0ms}, Case{30ms, 20ms}}) {
        Start({.toServer = {.delay = link.delay, .jitter = link.jitter},
               .toClients = {.delay = link.delay, .jitter = link.jitter}});
        for (int ping = 0; ping < 5; ++ping) {
            // The clock starts before sending, so the measured time cannot be shorter than the
            // real delay.
            const auto sent = Clock::now();
            SendTo(client, proxyAddress, "ping");
            const auto request = Receive(server);
            ASSERT_TRUE(request);
            // The server answers the address the proxy used towards it; the client must still see
            // the reply come from the address it wrote to.
            SendTo(server, request->from, "pong");
            const auto reply = Receive(client);
            const Milliseconds roundTrip = Clock::now() - sent;
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->bytes, "pong");
            EXPECT_EQ(reply->from.Key(), proxyAddress.Key());
            EXPECT_GE(roundTrip, 2 * (link.delay - link.jitter));
            EXPECT_LE(roundTrip, 2 * (link.delay + link.jitter) + kSlack);
        }
    }
}

TEST_F(ProxyTest, JitterKeepsTheOrderUnlessAllowedToReorder) {
    for (const bool reorder : {false, true}) {
        // Delays range from 5 to 35 ms while a burst leaves almost at once, so later datagrams
        // would often overtake earlier ones if nothing kept the order.
        Start({.toServer = {.delay = 20ms, .jitter = 15ms, .reorder = reorder}});
        const auto arrived = SendNumbered(200);
        ASSERT_EQ(arrived.size(), 200u);
        EXPECT_EQ(std::is_sorted(arrived.begin(), arrived.end()), !reorder) << "reorder " << reorder;
    }
}

TEST_F(ProxyTest, LosesTheGivenFractionAndRepeatsItsDrawsFromTheSeed) {
    struct Case {
        double loss;
        std::size_t fewest;
        std::size_t most;
    };
    // At 5 % about 1,900 arrive, with a standard deviation of sqrt(2000 * 0.05 * 0.95), about 9.7,
    // hence 1,850 to 1,950.
    constexpr int kCount = 2000;
    // Five standard deviations either side of 5 % of 2,000.
    for (const Case& link : {Case{0, kCount, kCount}, Case{0.05, 1850, 1950}, Case{1, 0, 0}}) {
        Start({.toServer = {.loss = link.loss}, .seed = 7});
        const auto arrived = SendNumbered(kCount);
        EXPECT_THAT(arrived.size(), testing::AllOf(testing::Ge(link.fewest), testing::Le(link.most)))
            << "loss " << link.loss;
        const auto counts = proxy->Counts().toServer;
        EXPECT_EQ(counts.received, std::uint64_t(kCount));
        // Holds because this link neither duplicates nor overflows, so a datagram is either lost
        // or delivered.
        EXPECT_EQ(counts.lost + counts.delivered, counts.received);
        EXPECT_EQ(counts.delivered, arrived.size());

        // The lists are compared, not just their sizes: the same seed must lose the same
        // datagrams.
        Start({.toServer = {.loss = link.loss}, .seed = 7});
        EXPECT_EQ(SendNumbered(kCount), arrived);
    }
    // Another seed must lose different ones, or the seed would have no effect.
    Start({.toServer = {.loss = 0.05}, .seed = 8});
    const auto otherSeed = SendNumbered(kCount);
    Start({.toServer = {.loss = 0.05}, .seed = 7});
    EXPECT_NE(SendNumbered(kCount), otherSeed);
}

TEST_F(ProxyTest, EachClientGetsAnAddressOfItsOwnTowardsTheServer) {
    Start({.maxClients = 2});
    const Socket second = OpenUdp();
    const Socket third = OpenUdp();
    SendTo(client, proxyAddress, "first");
    SendTo(second, proxyAddress, "second");
    // Keyed by the text, as the two clients' datagrams may arrive in either order.
    std::map<std::string, Address> senders;
    for (int i = 0; i < 2; ++i) {
        const auto request = Receive(server);
        ASSERT_TRUE(request);
        senders.emplace(request->bytes, request->from);
    }
    ASSERT_EQ(senders.size(), 2u);
    EXPECT_NE(senders.at("first").Key(), senders.at("second").Key());
    // Answered in the opposite order to the sending, so a proxy that matched replies by turn would
    // mix them up.
    SendTo(server, senders.at("second"), "to the second");
    SendTo(server, senders.at("first"), "to the first");
    EXPECT_EQ(Receive(client)->bytes, "to the first");
    EXPECT_EQ(Receive(second)->bytes, "to the second");

    // The third client exceeds the limit of two: its datagram counts as overflowed, it is not
    // added as a client, and nothing reaches the server.
    SendTo(third, proxyAddress, "one too many");
    ASSERT_TRUE(Eventually([&] { return proxy->Counts().toServer.overflowed == 1; }));
    EXPECT_EQ(proxy->Counts().clients, 2u);
    EXPECT_FALSE(Receive(server, 50ms));
}

TEST_F(ProxyTest, HoldsNoMoreThanItsBoundAndStopsAtOnceWithDatagramsHeld) {
    // The delay keeps everything held for the whole test. Twenty datagrams of 100 bytes meet a
    // bound of 1,000, so ten are held and ten overflow.
    Start({.toServer = {.delay = 60s}, .maxHeldBytes = 1000});
    for (int i = 0; i < 20; ++i) SendTo(client, proxyAddress, std::string(100, 'x'));
    ASSERT_TRUE(Eventually([&] { return proxy->Counts().toServer.received == 20; }));
    EXPECT_EQ(proxy->Counts().held, 10u);
    EXPECT_EQ(proxy->Counts().toServer.overflowed, 10u);

    const auto before = Clock::now();
    // Must not wait out the 60 s of what is held. The second call below checks that stopping twice
    // does no harm.
    proxy->Stop();
    EXPECT_LT(Clock::now() - before, 1s);
    proxy->Stop();
    EXPECT_EQ(proxy->Counts().toServer.delivered, 0u);
    // Binding the same address again proves that the port was released.
    EXPECT_NO_THROW(Bind(proxyAddress, SOCK_DGRAM));
    EXPECT_FALSE(Receive(server, 0ms));
}

TEST_F(ProxyTest, PassesStreamsOnTheSamePortUntouched) {
    const Socket listener = Bind(Loopback(), SOCK_STREAM);
    // Set up without Start, because the server here is a stream listener and not the fixture's
    // datagram socket.
    proxy.emplace(ProxyOptions{.serverPort = Address::Local(listener.Get()).Port(), .relayStreams = true});
    const Socket stream(socket(AF_INET, SOCK_STREAM, 0));
    const Address proxyStream = Loopback(proxy->Port());
    ASSERT_EQ(connect(stream.Get(), proxyStream.Get(), proxyStream.length), 0);

    pollfd waiting{listener.Get(), POLLIN, 0};
    // Waits at most 5 s, so that accept cannot hang if the proxy never connects.
    ASSERT_EQ(poll(&waiting, 1, 5000), 1);
    const Socket accepted(accept(listener.Get(), nullptr, nullptr));
    const std::string request(300000, 'r');  // More than the relay holds for one way at once.
    // Sending needs a thread of its own: with the buffers full, send would block while nobody was
    // reading at the other end.
    std::thread writer([&] {
        send(stream.Get(), request.data(), request.size(), MSG_NOSIGNAL);
        // Closes one direction, which ends the reading loop below with a size of 0. The proxy has
        // to pass that on and still carry the reply the other way.
        shutdown(stream.Get(), SHUT_WR);
    });
    std::string received;
    char chunk[4096];
    for (ssize_t size; (size = recv(accepted.Get(), chunk, sizeof chunk, 0)) > 0;)
        received.append(chunk, size);
    writer.join();
    EXPECT_EQ(received, request);

    send(accepted.Get(), "reply", 5, MSG_NOSIGNAL);
    shutdown(accepted.Get(), SHUT_WR);
    std::string reply;
    for (ssize_t size; (size = recv(stream.Get(), chunk, sizeof chunk, 0)) > 0;) reply.append(chunk, size);
    EXPECT_EQ(reply, "reply");
}

TEST(Impair, DamagesEachCopyAsToldAndCopesWithEmptyDatagrams) {
    Random random(3);
    Counters counters;
    const std::vector<std::byte> original(40, std::byte{0x5a});
    for (int i = 0; i < 200; ++i) {
        // A probability of 1 makes the damage certain, so each round can be checked. A cut copy
        // must be strictly shorter.
        const auto cut = Impair({.truncate = 1}, original, random, counters);
        ASSERT_EQ(cut.size(), 1u);
        EXPECT_LT(cut[0].bytes.size(), original.size());

        // Corruption keeps the length and must change at least one byte.
        const auto damaged = Impair({.corrupt = 1}, original, random, counters);
        ASSERT_EQ(damaged.size(), 1u);
        ASSERT_EQ(damaged[0].bytes.size(), original.size());
        EXPECT_NE(damaged[0].bytes, original);

        // Both copies carry the same bytes, and each delay lies within 5 ms of 5 ms, that is from
        // 0 to 10.
        const auto twice = Impair({.delay = 5ms, .jitter = 5ms, .duplicate = 1}, original, random, counters);
        ASSERT_EQ(twice.size(), 2u);
        EXPECT_EQ(twice[0].bytes, twice[1].bytes);
        for (const Delivery& copy : twice)
            EXPECT_THAT(copy.after.count(), testing::AllOf(testing::Ge(0), testing::Le(10)));

        // An empty datagram has nothing to cut or change, so it must pass through once and still
        // empty.
        const auto empty = Impair({.truncate = 1, .corrupt = 1}, {}, random, counters);
        ASSERT_EQ(empty.size(), 1u);
        EXPECT_TRUE(empty[0].bytes.empty());
    }
    // One per round: the empty datagrams, though marked for both kinds of damage, are not counted
    // as damaged.
    EXPECT_EQ(counters.truncated, 200u);
    EXPECT_EQ(counters.corrupted, 200u);
    EXPECT_EQ(counters.duplicated, 200u);
    EXPECT_EQ(counters.lost, 0u);
}

TEST(ProxySetup, RefusesWhatItCannotUse) {
    using HostPort = std::pair<std::string, std::uint16_t>;
    EXPECT_EQ(SplitHostPort("127.0.0.1:8443"), HostPort("127.0.0.1", 8443));
    // The brackets separate an IPv6 address from its port and are not part of the host.
    EXPECT_EQ(SplitHostPort("[::1]:9"), HostPort("::1", 9));
    // In turn: no port, no host, port zero, a port above 65535, a trailing letter and an empty
    // port.
    for (const char* wrong : {"localhost", ":80", "host:0", "host:65536", "host:8x", "host:"}) {
        EXPECT_THROW(SplitHostPort(wrong), std::runtime_error) << wrong;
    }
    // Refused at once, with no name server asked.
    EXPECT_THROW(Proxy({.serverHost = "no such host", .serverPort = 1}), std::runtime_error);
    // Stays open to the end of the test, so its port is in use when the proxy asks for it.
    const Socket taken = OpenUdp();
    try {
        const Proxy proxy({.port = Address::Local(taken.Get()).Port(), .serverPort = 1});
        // Reached if the constructor did not throw. The try block is there so that the message can
        // be checked too.
        ADD_FAILURE() << "listened on a taken port";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("cannot listen on UDP 127.0.0.1:"));
    }

    const test::TempDir home;
    // The program itself must report a wrong argument on its error output, as this one exact line,
    // and exit with status 1.
    const auto result = test::RunProgram(home, "zentrova-netproxy --listen 0 --to localhost --delay 50");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, "zentrova-netproxy: 'localhost' has no :PORT\n");
}

}  // namespace
}  // namespace netproxy
