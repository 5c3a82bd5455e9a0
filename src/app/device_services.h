#pragma once

#include <functional>
#include <memory>

#include "app/settings.h"
#include "engine/scene/services.h"
#include "platform/ads/built_in_ads.h"
#include "platform/cloud/server_play_games.h"
#include "platform/gallery/gallery.h"
#include "platform/http/http_client.h"
#include "platform/http/reachability.h"
#include "platform/rooms/network_room.h"
#include "platform/storage/directory_lock.h"
#include "platform/storage/file_system.h"
#include "platform/storage/preferences.h"
#include "platform/storage/protected_storage.h"
#include "server/server.h"

namespace app {

/// Where a test steps in to inject faults. What is left empty is the real thing.
struct DeviceChoices {
    bool useKeyring = false;
    /// Off, the gallery is "Pictures" in the data directory, and sharing opens no other program.
    bool useDesktopPictures = false;
    std::shared_ptr<platform::FileSystem> files;
    std::shared_ptr<platform::Reachability> reachability;
    std::function<std::unique_ptr<platform::HttpClient>(std::unique_ptr<platform::HttpClient>)> wrapHttp;
};

/// Storage, pictures and network for one data directory, which no second game may use meanwhile.
class DeviceServices {
public:
    /// When the settings name no server, it runs one in this process and enters that one's address.
    DeviceServices(Settings& settings, const DeviceChoices& choices);

    void Lend(engine::Services& services);
    /// Once a frame, on the main loop: the rooms hear what arrived.
    void Poll();

private:
    platform::DirectoryLock lock;
    std::shared_ptr<platform::FileSystem> files;
    platform::Preferences preferences;
    std::unique_ptr<platform::ProtectedStorage> secrets;
    std::shared_ptr<platform::Reachability> reachability;
    std::unique_ptr<platform::Gallery> gallery;
    std::unique_ptr<server::Server> embeddedServer;
    std::unique_ptr<platform::HttpClient> http;
    std::unique_ptr<platform::ServerPlayGames> playGames;
    /// On the built-in server's port, or on that of the server the settings name.
    std::unique_ptr<platform::NetworkRoom> rooms;
    /// One card for each paint of the game's own ads.
    platform::BuiltInAds ads{6};
};

}  // namespace app
