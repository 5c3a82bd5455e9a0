/*
 * Opens the storage, pictures and network of one data directory and lends them to the world's
 * services. The constructor runs in a strict order: lock, stored data, built-in server if none is
 * named, then the network clients. StartEmbeddedServer writes its address and certificate back
 * into the settings, which is how the clients built after it find the server. Poll later passes
 * the frame's turn on to the rooms.
 */
#include "app/device_services.h"

#include <charconv>

#include "engine/core/log.h"
#include "game/data/account/account_protocol.h"
#include "platform/gallery/desktop_gallery.h"
#include "platform/http/curl_http_client.h"
#include "platform/storage/open_protected_storage.h"

namespace app {
namespace {

/// Playing on without a place to save in would lose the player's progress.
const std::filesystem::path& MadeDirectory(const std::filesystem::path& directory) {
    // A directory that already exists leaves the error clear. The path is handed back so that the
    // call can stand in the initializer of the lock, ahead of the members that open files there.
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (!error) return directory;
    throw std::runtime_error(fmt::format("Cannot use {} for data: {}.", directory.string(), error.message()));
}

/// Without its server the game is still playable, as it is without a network.
std::unique_ptr<server::Server> StartEmbeddedServer(Settings& settings) {
    // If the server's constructor throws, the settings are still untouched and the address stays
    // empty.
    try {
        auto embedded = std::make_unique<server::Server>(
            server::ServerOptions{.dataDirectory = settings.game.dataDirectory / "Server"});
        settings.game.serverAddress = fmt::format("https://127.0.0.1:{}", embedded->Port());
        settings.serverCertificate = embedded->CertificateFile();
        return embedded;
    } catch (const std::exception& error) {
        engine::LogError("The built-in account server cannot start: {}", error.what());
        return nullptr;
    }
}

/// The rooms are on the UDP port of the number that the account server has on TCP.
platform::NetworkRoomOptions RoomAddress(const std::string& serverAddress) {
    std::string_view rest = serverAddress;
    if (const auto scheme = rest.find("://"); scheme != std::string_view::npos)
        rest.remove_prefix(scheme + 3);
    rest = rest.substr(0, rest.find('/'));
    std::string_view host = rest;
    int port = 443;
    // An IPv6 host has colons of its own, so its brackets mark where it ends: [::1]:8443 gives the
    // host ::1 and leaves :8443 for the port. If the closing bracket is missing, all that follows
    // the opening one is the host and no port is read.
    if (rest.starts_with('[')) {
        const auto close = rest.find(']');
        host = rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
        rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
    } else if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        rest = rest.substr(colon);
    } else {
        rest = {};
    }
    // from_chars leaves the port alone when it finds no number or one too large for an int, so
    // "HOST:" still means 443.
    if (rest.starts_with(':')) std::from_chars(rest.data() + 1, rest.data() + rest.size(), port);
    // The relay speaks IPv4 only.
    if (host == "::1" || host == "localhost") host = "127.0.0.1";
    return {.host = std::string(host), .port = port};
}

std::unique_ptr<platform::Gallery> OpenGallery(platform::FileSystem& files, const game::GameConfig& config,
                                               bool useDesktop) {
    using platform::DesktopGallery;
    // Off the desktop, no function for opening other programs is passed on.
    if (!useDesktop) return std::make_unique<DesktopGallery>(files, config.dataDirectory / "Pictures");
    return std::make_unique<DesktopGallery>(files, platform::UserPicturesDirectory(),
                                            platform::OpenWithDesktop);
}

}  // namespace

DeviceServices::DeviceServices(Settings& settings, const DeviceChoices& choices)
    : lock(MadeDirectory(settings.game.dataDirectory)),
      files(choices.files),
      preferences(settings.game.dataDirectory / "preferences.db"),
      reachability(choices.reachability) {
    const game::GameConfig& config = settings.game;
    // Before the built-in server has an address, since that changes from run to run.
    const std::string credentialScope = config.serverAddress.empty() ? "built-in" : config.serverAddress;
    secrets = platform::OpenProtectedStorage({config.dataDirectory, credentialScope, choices.useKeyring});

    // The gallery is built on these files, so the default has to be in place before it.
    if (!files) files = std::make_shared<platform::FileSystem>();
    gallery = OpenGallery(*files, config, choices.useDesktopPictures);
    // config refers to settings.game and so changes when the built-in server starts. Reachability
    // is made before that and gets the empty address; the clients further down are made after it
    // and get the real one.
    if (!reachability) reachability = std::make_shared<platform::SystemReachability>(config.serverAddress);
    if (config.serverAddress.empty()) embeddedServer = StartEmbeddedServer(settings);

    http = std::make_unique<platform::CurlHttpClient>(
        platform::CurlHttpClient::Options{.trustedCertificate = settings.serverCertificate});
    // The wrapper takes over the real client, and what it returns is the client used from here on,
    // by the account client below as well as by the world.
    if (choices.wrapHttp) http = choices.wrapHttp(std::move(http));
    rooms = std::make_unique<platform::NetworkRoom>(RoomAddress(settings.game.serverAddress));
    playGames = std::make_unique<platform::ServerPlayGames>(
        *http, preferences, *secrets,
        platform::ServerPlayGames::Options{.serverAddress = settings.game.serverAddress,
                                           .emailPreference = std::string(game::kEmailPreference),
                                           .passwordSecret = std::string(game::kPasswordSecret)});
}

void DeviceServices::Lend(engine::Services& services) {
    services.Provide(*files, preferences, *secrets, *gallery, *reachability, *http);
    // The rooms and the ads are entered under their interface types, so users of the services ask
    // for those and not for the concrete classes.
    services.Provide<platform::RoomService, platform::AdClient>(*rooms, ads);
    services.Provide<platform::PlayGamesClient>(*playGames);
}

void DeviceServices::Poll() { rooms->Poll(); }

}  // namespace app
