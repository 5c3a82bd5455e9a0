/*
 * Keeps a queue of inactive copies for each template and lends them out by name. Load records the
 * templates and amounts, and the first frame creates the copies, so until then every queue is
 * empty. Copies are taken from the front and returned to the back, moving between the interface
 * root and a container object as they go.
 */
#include "game/shell/object_pool_manager.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace game {

SceneObject* ObjectPoolManager::GetPoolObject(std::string_view objectName, bool onlyPooled) {
    Pool* pool = FindPool(objectName);
    if (!pool) return nullptr;
    if (pool->pooledObjects.empty()) {
        return onlyPooled ? nullptr : &GetWorld().loader.Instantiate(pool->objectTemplate);
    }

    SceneObject& copy = *pool->pooledObjects.front();
    pool->pooledObjects.pop_front();
    copy.SetParent(*DDOLUIObj);
    copy.SetActive(true);
    return &copy;
}

void ObjectPoolManager::ReturnPoolObject(SceneObject& obj) {
    Pool* pool = FindPool(obj.Name());
    if (!pool) return;
    obj.SetActive(false);
    obj.SetParent(*containerObject);
    pool->pooledObjects.emplace_back(&obj);
}

void ObjectPoolManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    fields.Require("poolName", poolName);
    fields.RequireLink("DDOLUIObj", DDOLUIObj);

    std::vector<engine::Prefab> objectTemplates;
    fields.RequireLink("objectTemplates", objectTemplates);
    // The two lists pair up by position, so three templates need exactly three amounts.
    const auto amounts = ExactItems(fields.TakeRequired("amountToBuffer"), objectTemplates.size());
    for (std::size_t i = 0; i < amounts.size(); ++i)
        pools.push_back({objectTemplates[i], amounts[i].As<int>()});
}

void ObjectPoolManager::OnFirstFrame() {
    // The container must exist before the loop, since ReturnPoolObject moves each copy under it.
    containerObject = &DDOLUIObj->AddChild(poolName);
    for (const Pool& pool : pools) {
        for (int i = 0; i < pool.amountToBuffer; ++i) {
            SceneObject& copy = GetWorld().loader.Instantiate(pool.objectTemplate);
            // The name has to be set before the return, because ReturnPoolObject finds the queue
            // by it and would otherwise leave the copy active and unpooled.
            copy.SetName(pool.objectTemplate.name);
            ReturnPoolObject(copy);
        }
    }
}

// The pointer goes into the `pools` vector. It stays valid because only Load adds to that vector.
ObjectPoolManager::Pool* ObjectPoolManager::FindPool(std::string_view objectName) {
    const auto found =
        std::ranges::find_if(pools, [&](const Pool& pool) { return pool.objectTemplate.name == objectName; });
    return found == pools.end() ? nullptr : &*found;
}

}  // namespace game
