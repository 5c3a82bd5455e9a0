/*
 * Parses the command line, runs the proxy until SIGINT or SIGTERM comes, and prints its counts
 * along the way. The parser fills the settings, which become one impairment used for both
 * directions. The proxy forwards on a thread of its own while the main thread waits for a signal
 * with a timeout, and that timeout doubles as the reporting clock. Exceptions thrown on the way
 * end in main, which prints them and returns failure.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <csignal>
#include <cstdlib>
#include <random>

#include "netproxy/proxy.h"
#include "netproxy/socket.h"

namespace {

constexpr int kReportSeconds = 5;

struct Settings {
    std::uint16_t listen = 0;
    std::string to;
    double delay = 0;
    double jitter = 0;
    double loss = 0;
    double duplicate = 0;
    double truncate = 0;
    double corrupt = 0;
    bool reorder = false;
    // Drawn at start when no --seed is given, and printed with the address, so that a run can be
    // repeated by passing the number back.
    std::uint64_t seed = std::random_device{}();
};

void AddOptions(CLI::App& commandLine, Settings& settings) {
    // The ends are allowed: draws lie in [0, 1), so 0 never hits and 1 always does.
    const auto fraction = CLI::Range(0.0, 1.0);
    commandLine.add_option("--listen", settings.listen, "The loopback port to listen on, UDP and TCP")
        ->type_name("PORT")
        ->required();
    commandLine.add_option("--to", settings.to, "The server")->type_name("HOST:PORT")->required();
    commandLine.add_option("--delay", settings.delay, "Milliseconds added each way")
        ->type_name("MS")
        ->check(CLI::NonNegativeNumber);
    commandLine.add_option("--jitter", settings.jitter, "Milliseconds more or less, at random")
        ->type_name("MS")
        ->check(CLI::NonNegativeNumber);
    commandLine.add_flag("--reorder", settings.reorder, "Let jitter put datagrams out of order");
    commandLine.add_option("--loss", settings.loss, "The fraction dropped each way")
        ->type_name("FRACTION")
        ->check(fraction);
    commandLine.add_option("--duplicate", settings.duplicate, "The fraction sent twice")
        ->type_name("FRACTION")
        ->check(fraction);
    commandLine.add_option("--truncate", settings.truncate, "The fraction cut short")
        ->type_name("FRACTION")
        ->check(fraction);
    commandLine.add_option("--corrupt", settings.corrupt, "The fraction with bytes changed")
        ->type_name("FRACTION")
        ->check(fraction);
    commandLine.add_option("--seed", settings.seed, "Repeats a run's random draws; random when not given")
        ->type_name("N");
}

void Report(const netproxy::ProxyCounters& counts) {
    const auto line = [](const char* way, const netproxy::Counters& c) {
        fmt::print(
            "{}: {} in, {} out, {} lost, {} doubled, {} cut, {} damaged, {} dropped, {} undeliverable\n", way,
            c.received, c.delivered, c.lost, c.duplicated, c.truncated, c.corrupted, c.overflowed, c.unsent);
    };
    fmt::print("{} clients\n", counts.clients);
    line("to the server", counts.toServer);
    line("to the clients", counts.toClients);
    std::fflush(stdout);
}

void RunUntilStopped(const Settings& settings) {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before the proxy starts its thread, which inherits this mask. Blocked signals stay
    // pending for sigtimedwait instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const auto [host, port] = netproxy::SplitHostPort(settings.to);
    // Applied once each way, so --delay 50 adds about 100 ms to a round trip.
    const netproxy::Impairment impairment{
        .delay = netproxy::Milliseconds(settings.delay),
        .jitter = netproxy::Milliseconds(settings.jitter),
        .reorder = settings.reorder,
        .loss = settings.loss,
        .duplicate = settings.duplicate,
        .truncate = settings.truncate,
        .corrupt = settings.corrupt,
    };
    netproxy::Proxy proxy({.port = settings.listen,
                           .serverHost = host,
                           .serverPort = port,
                           .toServer = impairment,
                           .toClients = impairment,
                           .seed = settings.seed,
                           .relayStreams = true});
    // The port is asked of the proxy because --listen 0 takes a free one.
    fmt::print("127.0.0.1:{} to {}, seed {}; point the game at --server https://127.0.0.1:{}\n", proxy.Port(),
               settings.to, settings.seed, proxy.Port());
    std::fflush(stdout);

    netproxy::ProxyCounters reported;
    const timespec period{kReportSeconds, 0};
    // Gives the signal's number when a stop is asked for, and -1 when the period runs out, which
    // is the cue to report.
    while (sigtimedwait(&stopSignals, nullptr, &period) < 0) {
        const auto counts = proxy.Counts();
        // Compares arrivals alone, so an idle link prints nothing. Held datagrams that leave after
        // the last arrival show up in the next report.
        if (counts.toServer.received == reported.toServer.received &&
            counts.toClients.received == reported.toClients.received) {
            continue;
        }
        Report(counts);
        reported = counts;
    }
    // Stopping first joins the forwarding thread, so the last report reads totals that no longer
    // change.
    proxy.Stop();
    Report(proxy.Counts());
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    CLI::App commandLine("Passes a game's traffic to its server through a slow and lossy loopback link.");
    AddOptions(commandLine, settings);
    // Returns from main by itself on a bad option or --help.
    CLI11_PARSE(commandLine, argc, argv);
    try {
        RunUntilStopped(settings);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zentrova-netproxy: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
