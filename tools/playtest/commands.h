#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string_view>

#include "playtest/player.h"

namespace playtest {

/// What a script acts on.
struct Stage {
    Player& player;
    std::filesystem::path outDirectory;  ///< For `shot`.
    std::ostream& output;                ///< For `print`.
    /// The game's, for `code` and `picture`; empty where the script has none.
    std::filesystem::path dataDirectory = {};
    /// Closes the game and starts it again on the same data, and lets the player play on; empty where the
    /// game cannot be started again.
    std::function<void()> restart = {};
};

using Action = std::function<void(const Stage&)>;

/// Checks one line, which is neither blank nor a comment, and returns what it does. Throws `Failure`.
Action ParseCommand(std::string_view line);

}  // namespace playtest
