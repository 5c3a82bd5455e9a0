#pragma once

#include <filesystem>
#include <vector>

#include "server/accounts/accounts.h"
#include "server/http/route.h"

namespace server {

/// Some fifty times a real save.
constexpr std::size_t kSavedGameLimit = 1U << 20;

/// The play-games service's routes: each account keeps saved games by name, and only its owner, with the
/// account's password, reaches them. The bytes travel in URL-safe base64 without padding.
///
/// "saved_game_sign_in": the account's e-mail address as it was registered, "0" TAB address.
/// "open_saved_game": "0" TAB the bytes, empty for a game never committed.
/// "commit_saved_game": "0" once the bytes are on disk, whole; "2" when there are more than
/// `kSavedGameLimit`. Anything refused, a wrong password or name included, is "1".
std::vector<Route> SavedGameRoutes(Accounts& accounts, const std::filesystem::path& directory);

}  // namespace server
