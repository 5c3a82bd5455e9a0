#pragma once

#include <future>
#include <memory>
#include <vector>

#include "engine/core/data_node.h"
#include "engine/scene/loading/component_registry.h"

namespace engine {

/// Turns expanded descriptions into objects with loaded components. What it builds is outside the world's
/// tree, so no step has run and a failure, thrown as `DataError`, leaves nothing behind.
class SceneBuilder {
public:
    SceneBuilder(World& world, const ComponentRegistry& registry) : world(world), registry(registry) {}

    /// A nameless object whose children are the listed ones.
    std::unique_ptr<SceneObject> BuildScene(const DataNode& objects);
    std::unique_ptr<SceneObject> BuildObject(const DataNode& description);

    /// Builds an object and throws it away, so that a fault shows now rather than in play. Returns its name.
    std::string Check(const DataNode& description) const;

    void AddWork(std::shared_future<void> future) { work.push_back(std::move(future)); }
    /// What the components have asked to wait for.
    std::vector<std::shared_future<void>> TakeWork() { return std::move(work); }

private:
    struct Unloaded {
        Component* component;
        DataNode fields;
    };

    void Populate(SceneObject& object, const DataNode& description);
    void LoadComponents();

    World& world;
    const ComponentRegistry& registry;
    std::vector<Unloaded> unloaded;
    std::vector<std::shared_future<void>> work;
};

}  // namespace engine
