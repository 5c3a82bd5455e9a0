/*
 * Measures an in-process game server over HTTPS through libcurl: its start and stop, reads by
 * several players at once, and leaderboard requests against a large accounts table. The two
 * benchmarks that send requests start a server on a temporary directory, register one account
 * through a Connection and time only the posts that follow. Further connections log in to that
 * same account. A request that fails throws, so a broken server ends the run instead of yielding
 * quick timings.
 */
#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <future>

#include "engine/core/c_handle.h"
#include "playtest/temporary_directory.h"
#include "server/server.h"

namespace {

constexpr int kIdleConnections = 500;
constexpr int kReadsPerPlayer = 500;
constexpr int kAccounts = 100'000;

/// One player's connection, which stays open between requests.
class Connection {
public:
    explicit Connection(const server::Server& server) : port(server.Port()) {
        curl_easy_setopt(curl.get(), CURLOPT_PROXY, "");
        curl_easy_setopt(curl.get(), CURLOPT_CAINFO, server.CertificateFile().c_str());
        curl_easy_setopt(curl.get(), CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Collect);
    }

    /// Throws unless the reply starts with `status`.
    void Post(std::string_view endpoint, std::string_view fields, char status = '0') {
        const std::string url = fmt::format("https://127.0.0.1:{}/project/zentrova/{}.php", port, endpoint);
        const std::string body = fmt::format("email=player@example.org&password=long+enough&{}", fields);
        std::string reply;
        curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
        // libcurl keeps a pointer to the body, not a copy, so the string must live until the
        // transfer returns.
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply);
        // An empty reply fails too, as it starts with no character at all.
        if (curl_easy_perform(curl.get()) != CURLE_OK || !reply.starts_with(status)) {
            throw std::runtime_error(url + " failed");
        }
    }

    // Needed once per server, before any other connection logs in. A successful registration
    // answers with '2', not the default '0'.
    void Join() {
        Post("register", "username=The+Player", '2');
        Post("login", "");
    }

private:
    // Runs once per piece of the reply, hence the append. Returning anything but the full byte
    // count makes libcurl abort the transfer.
    static std::size_t Collect(char* bytes, std::size_t size, std::size_t count, void* reply) {
        static_cast<std::string*>(reply)->append(bytes, size * count);
        return size * count;
    }

    int port;
    // Reusing one handle is what lets libcurl keep the connection open from one post to the next.
    engine::CHandle<CURL, curl_easy_cleanup> curl{curl_easy_init()};
};

/// Both ends of every connection are in this process, which takes more descriptors than the usual 1024.
void RaiseDescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // A process may raise its soft limit up to the hard one without privileges.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

void ServerFirstStartAndStop(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        const playtest::TemporaryDirectory data;
        // Destroyed before the directory, so the stop is timed as well and the files outlast the
        // server.
        const server::Server server({.dataDirectory = data.Path()});
    }
}
BENCHMARK(ServerFirstStartAndStop)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Each iteration is a batch of reads by that many players at once. The aim is 2,000 a second.
void ServerValueReadsBesideIdleConnections(benchmark::State& state) {
    // Must come before the connections open: 8 players and 500 idle ones already make 1,016
    // sockets, counting both ends.
    RaiseDescriptorLimit();
    const playtest::TemporaryDirectory data;
    const server::Server server({.dataDirectory = data.Path()});
    Connection(server).Join();
    std::vector<Connection> players;
    while (std::ssize(players) < state.range()) players.emplace_back(server).Post("login", "");
    std::vector<Connection> idle;
    for (int i = 0; i < kIdleConnections; ++i) idle.emplace_back(server).Post("login", "");

    for ([[maybe_unused]] auto iteration : state) {
        std::vector<std::future<void>> reading;
        reading.reserve(players.size());
        for (Connection& player : players) {
            // Each thread has a Connection to itself, because a curl handle must not be used by
            // two threads at once.
            reading.push_back(std::async(std::launch::async, [&player] {
                for (int i = 0; i < kReadsPerPlayer; ++i) player.Post("get_user_data", "index=1");
            }));
        }
        // Rethrows here what a failed post threw in its thread.
        for (auto& finished : reading) finished.get();
    }
    // With 8 players an iteration counts 8 * 500 = 4,000 reads.
    state.SetItemsProcessed(state.iterations() * state.range() * kReadsPerPlayer);
}
BENCHMARK(ServerValueReadsBesideIdleConnections)
    ->ArgName("players")
    ->Arg(1)
    ->Arg(8)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// The player is in last place, which takes longest to count. The aim is 50 ms.
void ServerLeaderboard(benchmark::State& state, const char* fields) {
    const playtest::TemporaryDirectory data;
    const server::Server server({.dataDirectory = data.Path()});
    // Runs after the server's start, since opening without the create flag needs an existing
    // database. 7919 shares no factor with 50000, so the 100,000 rivals cover each score from 0 to
    // 49999 exactly twice; rival 7 gets 55433 % 50000 = 5433.
    SQLite::Database((data.Path() / "accounts.db").string(), SQLite::OPEN_READWRITE)
        .exec(fmt::format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {}) "
                          "INSERT INTO accounts (name, email, password_hash, score) "
                          "SELECT 'rival ' || i, i || '@example.org', '', i * 7919 % 50000 FROM n",
                          kAccounts));
    Connection player(server);
    player.Join();

    for ([[maybe_unused]] auto iteration : state) player.Post("get_rank_data", fields);
}
BENCHMARK_CAPTURE(ServerLeaderboard, TopRows, "index=0&mydata=0")
    ->Iterations(50)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ServerLeaderboard, OwnRow, "index=0&mydata=1")
    ->Iterations(50)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
