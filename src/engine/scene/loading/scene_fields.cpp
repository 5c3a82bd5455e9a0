/*
 * Turns the paths and prefab descriptions in a component's fields into a `Ref` or a `Prefab`, and
 * fails at the offending node when a path is empty or matches nothing.
 */
#include "engine/scene/loading/scene_fields.h"

#include <fmt/format.h>

#include "engine/scene/loading/scene_builder.h"

namespace engine {

void SceneFields::WaitFor(std::shared_future<void> work) { builder.AddWork(std::move(work)); }

void SceneFields::Resolve(const DataNode& path, Ref<SceneObject>& out) const {
    // It would match any object without a name.
    if (path.Text().empty()) path.Fail("unknown object ''");

    const auto matches = [&](const SceneObject& object) { return object.MatchesPath(path.Text()); };
    // Each round also tests `from` itself, so a component can name its own object or one above it.
    for (SceneObject* from = &owner; from; from = from->Parent()) {
        out = from->Search(matches);
        if (out) return;
    }
    path.Fail(fmt::format("unknown object '{}'", path.Text()));
}

void SceneFields::Resolve(const DataNode& description, Prefab& out) const {
    out = {builder.Check(description), description};
}

}  // namespace engine
