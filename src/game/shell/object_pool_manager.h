#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/loading/scene_fields.h"
#include "game/shell/singleton.h"

namespace game {

/// Ready-made copies of interface templates, under the persistent interface root. It fills at its first
/// frame.
///
/// Fields: `poolName`, `DDOLUIObj`, `objectTemplates` and, for each of those, `amountToBuffer`.
class ObjectPoolManager final : public Singleton<ObjectPoolManager> {
public:
    /// The copy that has been free longest, active and on top of the interface. When none is free: null if
    /// `onlyPooled`, else a new copy that the pool will not take back.
    SceneObject* GetPoolObject(std::string_view objectName, bool onlyPooled);
    /// Takes an object back by its name alone, and ignores any other.
    void ReturnPoolObject(SceneObject& obj);

private:
    struct Pool {
        engine::Prefab objectTemplate;
        int amountToBuffer = 0;
        std::deque<Ref<SceneObject>> pooledObjects;
    };

    void Load(SceneFields& fields) override;
    void OnFirstFrame() override;
    Pool* FindPool(std::string_view objectName);

    std::string poolName;
    Ref<SceneObject> DDOLUIObj;
    Ref<SceneObject> containerObject;
    std::vector<Pool> pools;
};

}  // namespace game
