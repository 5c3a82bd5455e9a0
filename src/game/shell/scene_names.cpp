/*
 * Answers which scene is active by comparing the current world's scene name exactly.
 */
#include "game/shell/scene_names.h"

#include "engine/scene/world.h"

namespace game {

bool Helper::IsSceneEqualTo(std::string_view sceneName) {
    return engine::World::Current()->SceneName() == sceneName;
}

}  // namespace game
