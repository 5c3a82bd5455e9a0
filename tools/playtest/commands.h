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
    /// Closes the game, does what it is given (if anything) while the game is stopped, and starts it again
    /// on the same data for the player to play on; empty where the game cannot be started again.
    std::function<void(const std::function<void()>& whileStopped)> restart = {};
    /// Shared by the scripts of games that play at the same time, for `signal` and `await`.
    std::filesystem::path meetingDirectory = {};
};

using Action = std::function<void(const Stage&)>;

/// Checks one line, which is neither blank nor a comment, and returns what it does. Throws `Failure`.
Action ParseCommand(std::string_view line);

}  // namespace playtest
