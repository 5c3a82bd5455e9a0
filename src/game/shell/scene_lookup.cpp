/*
 * Finds objects by name below a given object, or by tag throughout the current world.
 */
#include "game/shell/scene_lookup.h"

#include <algorithm>

namespace game {

SceneObject* Helper::FindChildByName(SceneObject& obj, std::string_view name) {
    return obj.Search([&](const SceneObject& object) { return object.Name() == name; });
}

std::vector<SceneObject*> Helper::FindAllObjectByTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    engine::World::Current()->ForEach([&](SceneObject& object) {
        if (object.tag == tag) found.push_back(&object);
    });
    // Objects with equal names keep the order in which the world visited them.
    std::ranges::stable_sort(found, {}, &SceneObject::Name);
    return found;
}

}  // namespace game
