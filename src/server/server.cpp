/*
 * Brings the game server up and holds its running parts together. The constructor first claims the
 * TCP port and the UDP port of the same number, then prepares the data directory and the
 * certificate, and last builds `Services`, which takes over both ports and wires storage, mail,
 * accounts and routes into the HTTPS server. Any step that fails throws out of the constructor.
 */
#include "server/server.h"

#include "server/account_routes.h"
#include "server/accounts/secrets.h"
#include "server/http/https_server.h"
#include "server/rooms/room_relay.h"
#include "server/saved_games.h"

namespace server {
namespace {

// `create_directories` returns true only when it made something, so a directory that already
// existed keeps the permissions it had. A failure returns false with `error` set and ends in the
// throw.
void CreateDataDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    if (std::filesystem::create_directories(directory, error)) {
        std::filesystem::permissions(directory, std::filesystem::perms::owner_all, error);
    }
    if (error) throw std::system_error(error, "cannot make the directory " + directory.string());
}

Certificate ChooseCertificate(const ServerOptions& options) {
    if (!options.certificateFile.empty()) return LoadCertificate(options.certificateFile, options.keyFile);
    return OwnCertificate(options.dataDirectory, options.names, std::chrono::system_clock::now());
}

std::unique_ptr<Mailer> ChooseMailer(const ServerOptions& options) {
    if (!options.smtp.url.empty()) return MakeSmtpMailer(options.smtp);
    return MakeOutboxMailer(options.dataDirectory / "outbox", options.smtp.from);
}

std::vector<Route> Routes(const ServerOptions& options, Accounts& accounts, AccountStore& store) {
    std::vector<Route> routes = AccountRoutes(accounts, store, options.clock);
    // The routes are built from references to `accounts` and `store`, so both must outlive the
    // server that runs them.
    std::ranges::move(SavedGameRoutes(accounts, options.dataDirectory / "SavedGames"),
                      std::back_inserter(routes));
    return routes;
}

/// A TCP port for HTTPS whose number is free for the rooms on UDP too. Any free one is tried a few times
/// over, since another program may hold the UDP port of the same number.
std::pair<Listener, std::unique_ptr<RoomRelay>> ListenForBoth(const ServerOptions& options) {
    constexpr int kTries = 16;
    for (int attempt = 1;; ++attempt) {
        Listener listener = Listen(options.listenAddress, options.port);
        try {
            auto relay = std::make_unique<RoomRelay>(
                RelayOptions{.listenAddress = options.listenAddress, .port = listener.port});
            return {std::move(listener), std::move(relay)};
        } catch (const std::exception&) {
            // A fixed port would give the same number again, so its first failure is final. With
            // port 0 the sixteenth failure is passed on. A failing `Listen` stands outside the
            // `try` and is not repeated.
            if (options.port != 0 || attempt == kTries) throw;
        }
    }
}

}  // namespace

// Members are built in the order of their declaration, not of the initialiser list: `accounts`
// needs `store` and `mailer`, and the routes need `accounts`. Keep that order when adding one.
struct Server::Services {
    Services(const ServerOptions& options, Listener listener, const Certificate& certificate,
             std::unique_ptr<RoomRelay> relay)
        : rooms(std::move(relay)),
          store(options.dataDirectory / "accounts.db"),
          mailer(ChooseMailer(options)),
          accounts(store, *mailer, options.clock),
          https(std::move(listener), certificate, Routes(options, accounts, store)) {}

    std::unique_ptr<RoomRelay> rooms;
    AccountStore store;
    std::unique_ptr<Mailer> mailer;
    Accounts accounts;
    HttpsServer https;  ///< Last, so that it stops first.
};

Server::Server(ServerOptions options) {
    InitialiseSecrets();
    auto [listener, relay] = ListenForBoth(options);
    // Read here, because `listener` is moved away below.
    port = listener.port;
    CreateDataDirectory(options.dataDirectory);
    const Certificate certificate = ChooseCertificate(options);
    certificateFile = certificate.file;
    services = std::make_unique<Services>(options, std::move(listener), certificate, std::move(relay));
}

// Defined here, where `Services` is complete, as `unique_ptr` needs that to delete it.
Server::~Server() = default;

}  // namespace server
