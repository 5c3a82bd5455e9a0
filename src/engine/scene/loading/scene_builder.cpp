/*
 * Builds a tree of scene objects from a description in two passes. Populate walks the description,
 * makes the objects, attaches their components and queues each named one with its fields;
 * LoadComponents then lets the queued ones read their settings. The second pass waits for the
 * whole tree, so that a component can refer to objects described after its own.
 */
#include "engine/scene/loading/scene_builder.h"

#include <fmt/format.h>

#include "engine/scene/loading/scene_fields.h"

namespace engine {
namespace {

/// Components are capitalised; an object's own fields are not.
bool NamesComponent(std::string_view key) { return !key.empty() && key[0] >= 'A' && key[0] <= 'Z'; }

void ReadOwnFields(FieldReader& fields, SceneObject& object) {
    if (std::string name; fields.Read("name", name)) object.SetName(std::move(name));
    if (bool active = true; fields.Read("active", active)) object.SetActive(active);
    if (Vec3 degrees; fields.Read("rotation", degrees)) object.local.rotation = FromEuler(degrees);
    fields.Read("position", object.local.position);
    fields.Read("scale", object.local.scale);
    fields.Read("tag", object.tag);
}

}  // namespace

std::unique_ptr<SceneObject> SceneBuilder::BuildScene(const DataNode& objects) {
    // Wraps the list as the children of an otherwise empty object, so scenes and single objects
    // take the same path.
    return BuildObject(objects.WithEntries({{objects.WithText("children"), objects}}));
}

std::unique_ptr<SceneObject> SceneBuilder::BuildObject(const DataNode& description) {
    auto object = std::make_unique<SceneObject>(world, "");
    Populate(*object, description);
    LoadComponents();
    return object;
}

std::string SceneBuilder::Check(const DataNode& description) const {
    // A separate builder keeps this trial's queue and work out of the real ones.
    return SceneBuilder(world, registry).BuildObject(description)->Name();
}

void SceneBuilder::Populate(SceneObject& object, const DataNode& description) {
    FieldReader fields(description);
    ReadOwnFields(fields, object);

    for (const DataEntry& entry : description.Entries()) {
        if (!NamesComponent(entry.Name())) continue;
        const ComponentRegistry::Attach attach = registry.Find(entry.Name());
        if (!attach) entry.key.Fail(fmt::format("unknown component '{}'", entry.Name()));
        // A component that is already there, such as a companion brought by an earlier entry, is
        // returned and not added again.
        unloaded.push_back({&attach(object), *fields.Take(entry.Name())});
    }

    DataNode children;
    fields.Read("children", children);
    fields.Finish();
    for (const DataNode& child : children.Items()) Populate(object.AddChild(""), child);
}

void SceneBuilder::LoadComponents() {
    // The queue is emptied before the loop, so entries added during a Load cannot disturb the
    // walk.
    for (const auto& [component, node] : std::exchange(unloaded, {})) {
        SceneFields fields(node, component->Object(), *this);
        fields.Read("enabled", component->enabled);
        component->Load(fields);
        fields.Finish();
    }
}

}  // namespace engine
