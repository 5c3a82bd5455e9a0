#pragma once

#include <filesystem>
#include <string>

#include "game/shell/game_config.h"

namespace CLI {
class App;
}

namespace app {

/// What the command line and the configuration file say. The defaults follow the XDG directories.
struct Settings {
    Settings();

    /// Declares the game's options, which a parse then writes here.
    void AddOptions(CLI::App& commandLine);

    std::filesystem::path serverCertificate;  ///< Trusted in place of the system's, when set.
    game::GameConfig game;
};

}  // namespace app
