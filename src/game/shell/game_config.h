#pragma once

#include <filesystem>
#include <string>

namespace game {

/// What the build, the configuration file and the command line tell the game. A service.
struct GameConfig {
    std::string version;
    std::filesystem::path dataDirectory;
    std::string serverAddress;     ///< The account server, as "https://HOST:PORT".
    std::string developmentScene;  ///< When set, the boot goes straight there instead of to the main menu.
    std::string supportMail =
        "support@zentrova.example";  ///< Where the settings panel's support button writes.
    std::string privacyPage = "https://zentrova.example/privacy";
};

}  // namespace game
