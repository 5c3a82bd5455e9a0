/*
 * Reads the options, starts the server and keeps it running until SIGINT or SIGTERM arrives.
 * Options come from the command line or a configuration file, the mail password from the
 * environment. The main thread then only waits for a signal; leaving `ServeUntilStopped` destroys
 * the server, and an exception on the way ends in a message and a failure status.
 */
#include <CLI/CLI.hpp>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include "server/log.h"
#include "server/server.h"

namespace {

constexpr int kDefaultPort = 8443;

void AddOptions(CLI::App& commandLine, server::ServerOptions& options) {
    commandLine.set_config("--config", "", "A file of these options, as key = value lines");
    // A misspelled key in the file is an error instead of being ignored.
    commandLine.allow_config_extras(CLI::config_extras_mode::error);
    // Applies only to options added after it, so it must stay ahead of them.
    commandLine.option_defaults()->always_capture_default();
    commandLine.add_option("--data-dir", options.dataDirectory, "Where the accounts are kept")->required();
    commandLine.add_option("--listen", options.listenAddress, "The IP address to listen on");
    commandLine.add_option("--port", options.port,
                           "The port, for HTTPS on TCP and rooms on UDP; 0 takes any free one");
    commandLine.add_option("--name", options.names, "A host name or address for the self-made certificate");
    auto* certificate =
        commandLine.add_option("--cert", options.certificateFile, "A certificate chain (PEM)");
    auto* key = commandLine.add_option("--key", options.keyFile, "Its private key (PEM)");
    // Each needs the other, so giving just one of the pair is refused.
    certificate->needs(key);
    key->needs(certificate);
    commandLine.add_option("--smtp-url", options.smtp.url,
                           "smtps://HOST or smtp://HOST:PORT, for reset mails");
    commandLine.add_option("--smtp-from", options.smtp.from, "The sender's address");
    commandLine.add_option("--smtp-user", options.smtp.user,
                           "Its password is read from ZENTROVA_SMTP_PASSWORD");
}

/// Every connection takes a descriptor, and the usual soft limit is only 1024.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    // A process may raise its soft limit up to the hard one without privileges. If that fails, the
    // server runs with the old limit.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

void ServeUntilStopped(const server::ServerOptions& options) {
    // Blocked before any thread starts, so that they all inherit it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the other side has closed then returns an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    const server::Server running(options);
    // The port is asked of the server, because the option may be 0.
    server::Log().info("listening on {} port {} (HTTPS on TCP, rooms on UDP) with the certificate {}",
                       options.listenAddress, running.Port(), running.CertificateFile().string());
    int received = 0;
    // Takes a blocked signal without a handler, so the destructors run as on any normal return.
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerOptions options{.port = kDefaultPort};
    CLI::App commandLine("The Zentrova server.");
    AddOptions(commandLine, options);
    // Returns from `main` by itself after a parse error or a request for help.
    CLI11_PARSE(commandLine, argc, argv);
    // Not an option, because every user of the machine can read a command line.
    if (const char* password = std::getenv("ZENTROVA_SMTP_PASSWORD")) options.smtp.password = password;

    try {
        RaiseDescriptorLimit();
        ServeUntilStopped(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zentrova-server: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
