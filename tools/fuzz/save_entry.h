#pragma once

#include <stdexcept>
#include <string_view>

#include "game/data/save/save_game_file.h"
#include "game/data/save/save_repair.h"

namespace fuzz {

/// Reads a save as the game does at start-up: the stream, then the repair that makes it safe to play with.
/// Whatever is repaired must write and read back as itself. True when the bytes were taken as a save.
inline bool ReadSave(std::string_view bytes) {
    game::AllGameData read;
    try {
        read = game::ReadSaveGame(bytes);
    } catch (const game::SaveGameError&) {
        return false;
    }
    const game::AllGameData repaired = game::Repaired(std::move(read), game::AllGameData{});
    if (game::ReadSaveGame(game::WriteSaveGame(repaired)) != repaired) {
        throw std::logic_error("a repaired save does not read back as itself");
    }
    return true;
}

}  // namespace fuzz
