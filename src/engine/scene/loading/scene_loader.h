#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/loading/component_registry.h"
#include "engine/scene/loading/scene_fields.h"

namespace engine {

/// How a scene load is getting on.
struct SceneLoad {
    /// The progress at which everything is ready and only the change itself remains.
    static constexpr float kPrepared = 0.9f;

    float progress = 0;
    bool isDone = false;
    std::string error;  ///< Why a load that is done changed nothing; empty when it succeeded.
};

/// Brings scenes and prefabs from their files into the world.
class SceneLoader {
public:
    SceneLoader(World& world, ComponentRegistry registry) : world(world), registry(std::move(registry)) {}

    /// Prepares "scenes/NAME.yaml" over the next frames, then lets it replace the active scene at the start
    /// of a frame. A broken scene is a fault and leaves the active one as it is. A later call supersedes this
    /// one.
    std::shared_ptr<const SceneLoad> Load(const std::string& name);
    bool IsLoading() const { return pending.has_value(); }

    /// Reads "prefabs/NAME.yaml". Throws `DataError`.
    Prefab ReadPrefab(const std::string& name) const;
    /// Makes a copy, named like "Message(copy)", as the last child of `parent` or as a root object of the
    /// active scene. Its creation steps have run on return.
    SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent = nullptr) const;

private:
    friend class World;

    struct Pending {
        std::string name;
        std::shared_ptr<SceneLoad> status;
        std::future<DataNode> description;
        std::unique_ptr<SceneObject> scene;
        std::vector<std::shared_future<void>> work;
    };

    void Advance();
    /// True once the scene is ready.
    bool Prepare(Pending& load) const;
    void Finish(std::string error);

    World& world;
    ComponentRegistry registry;
    std::optional<Pending> pending;
};

}  // namespace engine
