#pragma once

namespace game {

enum class GameMode { SINGLEPLAYER, MULTIPLAYER };
enum class GameState { GARAGE, LOBBY, PRE_START, COUNTDOWN, RACING, FINISHED, PAUSED };
enum class MapMode { TIME_LAP, CAPTURE_FLAG, FREE_RIDE };
/// ONLINE means signed in to the account server, not that a network is reachable.
enum class ConnectionState { OFFLINE, ONLINE };

}  // namespace game
