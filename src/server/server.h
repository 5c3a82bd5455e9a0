#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/clock.h"
#include "server/mail/smtp_options.h"

namespace server {

struct ServerOptions {
    std::filesystem::path dataDirectory;  ///< Made if it is missing.
    std::string listenAddress = "127.0.0.1";
    int port = 0;  ///< 0 takes any free one.
    /// Host names and addresses, besides the loopback, that a self-made certificate is valid for.
    std::vector<std::string> names;
    std::filesystem::path certificateFile;  ///< PEM. Without one the server makes its own.
    std::filesystem::path keyFile;
    SmtpOptions smtp;  ///< Without a URL, mails go into `outbox/` in the data directory.
    /// For the time of day, reset tokens and throttling. The certificate goes by the real time, as clients
    /// do.
    Clock clock = std::chrono::system_clock::now;
};

/// The game's server: accounts and saved games over HTTPS on a TCP port, rooms on the UDP port of the same
/// number. It serves from its own threads while it lives, and an idle one uses no processor time.
class Server {
public:
    /// Accepts connections when it returns. Throws, with a line for the user, when it cannot start.
    explicit Server(ServerOptions options);
    /// The port is free again when it returns.
    ~Server();

    int Port() const { return port; }
    /// What a client must trust.
    std::filesystem::path CertificateFile() const { return certificateFile; }

private:
    struct Services;

    int port = 0;
    std::filesystem::path certificateFile;
    std::unique_ptr<Services> services;
};

}  // namespace server
