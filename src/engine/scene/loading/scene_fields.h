#pragma once

#include <concepts>
#include <future>
#include <vector>

#include "engine/core/field_reader.h"
#include "engine/scene/scene_object.h"

namespace engine {

class SceneBuilder;

/// The description of an object, to make copies of with `SceneLoader::Instantiate`.
struct Prefab {
    std::string name;
    DataNode description;
};

/// A component's fields in a scene file. Besides plain values they can hold references and prefabs.
///
/// A reference is written "name" or "Ancestor/name" and means the nearest such object: the search begins
/// under the component's own object and widens a level at a time, to the end of the scene or the prefab copy.
class SceneFields : public FieldReader {
public:
    SceneFields(DataNode node, SceneObject& owner, SceneBuilder& builder)
        : FieldReader(std::move(node)), owner(owner), builder(builder) {}

    /// `out` is a `Ref` to an object or a component, a `Prefab`, or a vector or array of either.
    template <class T>
    void Link(std::string_view name, T& out) {
        if (const DataNode* field = Take(name)) Resolve(*field, out);
    }

    template <class T>
    void RequireLink(std::string_view name, T& out) {
        Resolve(TakeRequired(name), out);
    }

    /// Holds the scene back until slow work, such as generating a track, is done. An exception from the work
    /// fails the load.
    void WaitFor(std::shared_future<void> work);

private:
    void Resolve(const DataNode& path, Ref<SceneObject>& out) const;
    void Resolve(const DataNode& description, Prefab& out) const;

    template <std::derived_from<Component> T>
    void Resolve(const DataNode& path, Ref<T>& out) const {
        Ref<SceneObject> object;
        Resolve(path, object);
        out = object->Get<T>();
        if (!out) path.Fail("'" + path.Text() + "' has no " + BareTypeName(typeid(T)));
    }

    template <class T>
    void Resolve(const DataNode& list, std::vector<T>& out) const {
        out.clear();
        for (const DataNode& item : list.Items()) Resolve(item, out.emplace_back());
    }

    template <class T, std::size_t N>
    void Resolve(const DataNode& list, std::array<T, N>& out) const {
        for (std::size_t i = 0; i < N; ++i) Resolve(ExactItems(list, N)[i], out[i]);
    }

    SceneObject& owner;
    SceneBuilder& builder;
};

}  // namespace engine
