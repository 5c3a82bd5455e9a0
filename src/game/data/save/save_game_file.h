#pragma once

#include <string>
#include <string_view>

#include "game/data/all_game_data.h"
#include "game/data/save/save_game_error.h"

namespace game {

/// Some fifty times the size of a real save. Nothing larger is read.
inline constexpr std::size_t kMaxSaveGameBytes = 1U << 20;

/// The bytes of the save file and of the cloud copy: an MS-NRBF stream rooted at the `AllGameData`.
std::string WriteSaveGame(const AllGameData& data);

/// Members that are missing or null keep their defaults; unknown ones, and bytes after the end record, are
/// ignored. Throws `SaveGameError` for a damaged stream, a foreign class or a version that is no number. The
/// values are as the bytes had them: only `SaveLoadManager::CheckVersioning` makes them safe to play with.
AllGameData ReadSaveGame(std::string_view bytes);

/// A version is one decimal number, so "1.10" comes before "1.9". Throws `SaveGameError` for other text.
float ParseVersion(std::string_view text);

}  // namespace game
