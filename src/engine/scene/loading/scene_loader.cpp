/*
 * Expands a scene file on a worker, then builds the scene and puts it in place of the active one.
 * At most one load is pending: `Load` starts it, and each `Advance` polls it through `Prepare`,
 * which returns early rather than wait for unfinished work. `Finish` writes the outcome into the
 * status shared with the caller of `Load`. Prefabs take a shorter way, since they are read and
 * copied within the call.
 */
#include "engine/scene/loading/scene_loader.h"

#include "engine/scene/loading/scene_builder.h"
#include "engine/scene/loading/scene_expander.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kProgressOnceBuilt = 0.3f;

}  // namespace

std::shared_ptr<const SceneLoad> SceneLoader::Load(const std::string& name) {
    if (pending) Finish("superseded by the load of " + name);
    pending = Pending{
        .name = name,
        .status = std::make_shared<SceneLoad>(),
        .description = world.workers.Run([assets = world.assets, name] { return ExpandScene(assets, name); }),
    };
    return pending->status;
}

Prefab SceneLoader::ReadPrefab(const std::string& name) const {
    DataNode description = ExpandPrefab(world.assets, name);
    const DataNode* objectName = description.Find("name");
    // Braces evaluate from left to right, so the name is copied before the move of `description`,
    // into which `objectName` points.
    return {objectName ? objectName->Text() : name, std::move(description)};
}

SceneObject& SceneLoader::Instantiate(const Prefab& prefab, SceneObject* parent) const {
    SceneBuilder builder(world, registry);
    std::unique_ptr<SceneObject> copy = builder.BuildObject(prefab.description);
    // Blocks until the work is done. If it failed, `get` throws here, and the copy is dropped
    // before it has joined the tree.
    for (const auto& work : builder.TakeWork()) work.get();
    copy->SetName(prefab.name + "(copy)");
    return (parent ? *parent : *world.scene).Adopt(std::move(copy));
}

void SceneLoader::Advance() {
    if (!pending) return;
    try {
        if (!Prepare(*pending)) return;
    } catch (const std::exception& error) {
        world.faults.Report(error.what());
        return Finish(error.what());
    }

    // Finished first, because the new scene's creation steps may ask for another load.
    std::unique_ptr<SceneObject> scene = std::move(pending->scene);
    Finish({});
    world.ReplaceScene(std::move(scene));
}

bool SceneLoader::Prepare(Pending& load) const {
    // The scene is built once; later calls go straight on to counting its work.
    if (!load.scene) {
        if (!IsReady(load.description)) return false;
        SceneBuilder builder(world, registry);
        load.scene = builder.BuildScene(load.description.get());
        load.scene->SetName(load.name);
        load.work = builder.TakeWork();
        load.status->progress = kProgressOnceBuilt;
        // Even quick work counts from the next frame, or the frame of the change would depend on a race.
        if (!load.work.empty()) return false;
    }

    const auto ready =
        static_cast<std::size_t>(std::ranges::count_if(load.work, IsReady<std::shared_future<void>>));
    if (ready < load.work.size()) {
        const float share = static_cast<float>(ready) / static_cast<float>(load.work.size());
        // With 2 of 4 pieces of work ready, the share is 0.5 and the progress 0.6, halfway from
        // 0.3 to 0.9.
        load.status->progress = std::lerp(kProgressOnceBuilt, SceneLoad::kPrepared, share);
        return false;
    }
    // Nothing blocks here any more; `get` is called to rethrow a failure, which `Advance` reports.
    for (const auto& work : load.work) work.get();
    return true;
}

void SceneLoader::Finish(std::string error) {
    *pending->status = {.progress = 1, .isDone = true, .error = std::move(error)};
    pending.reset();
}

}  // namespace engine
