/*
 * Holds the part of the manager base that does not depend on the manager's type. `Instance` passes
 * its per-type cache and lock to `Find`, which returns the cached manager or searches the current
 * world for one. A search that finds nothing caches nothing, so the next call searches again.
 */
#include "game/shell/singleton.h"

#include <ranges>

#include "engine/scene/world.h"

namespace game {

// Having no world counts as quitting, so `Find` may use the current world once this has returned
// false.
bool Singleton<>::Quitting() {
    const engine::World* world = engine::World::Current();
    return !world || world->IsQuitting();
}

void Singleton<>::Load(SceneFields& fields) { fields.Read("_persistent", _persistent); }

void Singleton<>::OnCreate() {
    if (_persistent) Object().KeepAcrossScenes();
    OnAwake();
}

Component* Singleton<>::Find(Ref<Component>& cached, std::mutex& lock, const std::type_info& type,
                             bool (*isOfType)(const Component&)) {
    if (Quitting()) {
        engine::LogWarning(
            "[Singleton<{}>] Instance will not be returned because the application is quitting.",
            engine::BareTypeName(type));
        return nullptr;
    }

    const std::scoped_lock guard(lock);
    if (cached) return cached.Get();

    // Collected first and destroyed later, so that the walk over the world's objects is not
    // disturbed.
    std::vector<Component*> found;
    engine::World::Current()->ForEach([&](const SceneObject& object) {
        for (Component& component : object.Components()) {
            // A manager on an inactive object is not found.
            if (object.IsActive() && isOfType(component)) found.push_back(&component);
        }
    });

    if (found.empty()) {
        engine::LogInfo(
            "[Singleton<{}>] An instance is needed in the scene and no existing instances were found",
            engine::BareTypeName(type));
        return nullptr;
    }
    if (found.size() > 1) {
        engine::LogWarning(
            "[Singleton<{0}>] There should never be more than one Singleton of type {0} in the scene, but "
            "{1} were "
            "found. The first instance found will be used, and all others will be destroyed.",
            engine::BareTypeName(type), found.size());
        // With three found, the first stays and the other two are destroyed.
        for (Component* surplus : found | std::views::drop(1)) surplus->Destroy();
    }
    cached = found.front();
    return found.front();
}

}  // namespace game
