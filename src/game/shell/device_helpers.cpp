/*
 * Answers through the current World and its services, so a world must exist, with GameConfig and
 * Reachability registered, before Url or CheckConnection is called.
 */
#include "game/shell/device_helpers.h"

#include "engine/scene/world.h"
#include "game/shell/game_config.h"
#include "platform/http/reachability.h"

namespace game::Helper {

using engine::World;

std::string Endpoint::Url() const {
    return World::Current()->services.Get<GameConfig>().serverAddress + std::string(path);
}

bool CheckConnection() {
    return World::Current()->services.Get<platform::Reachability>().IsNetworkReachable();
}

void Quit() { World::Current()->RequestQuit(); }

}  // namespace game::Helper
