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
};

}  // namespace game
