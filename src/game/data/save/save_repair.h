#pragma once

#include "game/data/all_game_data.h"

namespace game {

/// Makes data from outside safe to play with, and logs each change; sound data keeps all its values.
/// - Every car, skin and track of `fresh` is present, and every record's name is its key.
/// - A level, index, price, colour or physical value that cannot be used becomes that of `fresh`.
/// - Balances and counters lie within 0 and `kMaxBalance`; the player's name is one line of UTF-8.
/// - A record that `fresh` lacks is kept for the later version that wrote it, if it is sound and has a plain
///   name.
AllGameData Repaired(AllGameData data, const AllGameData& fresh);

}  // namespace game
