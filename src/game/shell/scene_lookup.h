#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/world.h"
#include "game/prelude.h"

namespace game {

/// A panel's components of one kind, by the names of their objects.
template <class T>
class ByName : public std::map<std::string, Ref<T>, std::less<>> {
public:
    /// Throws, with the name, when the scene has no such object.
    T& operator[](std::string_view name) const {
        const auto found = this->find(name);
        if (found != this->end()) return *found->second;
        throw std::out_of_range(fmt::format("no {} is named '{}'", engine::BareTypeName(typeid(T)), name));
    }
};

// Every look-up goes depth first, begins with the given object itself and includes inactive objects.
namespace Helper {

SceneObject* FindChildByName(SceneObject& obj, std::string_view name);

template <class T>
T* FindComponentInChildren(SceneObject& parent) {
    const SceneObject* found =
        parent.Search([](const SceneObject& object) { return object.Get<T>() != nullptr; });
    return found ? found->Get<T>() : nullptr;
}

template <class T>
std::vector<T*> FindComponentsInChildren(SceneObject& parent) {
    std::vector<T*> found;
    parent.ForEach([&](const SceneObject& object) {
        if (T* component = object.Get<T>()) found.push_back(component);
    });
    return found;
}

/// Of two objects with one name, the first wins.
template <class T>
ByName<T> FindTComponentsInChildren(SceneObject& parent) {
    ByName<T> byName;
    for (T* component : FindComponentsInChildren<T>(parent))
        byName.emplace(component->Object().Name(), component);
    return byName;
}

template <class T>
std::vector<T*> FindTComponentsInScene() {
    std::vector<T*> found;
    engine::World::Current()->ForEach([&](const SceneObject& object) {
        for (Component& component : object.Components()) {
            if (auto* match = dynamic_cast<T*>(&component)) found.push_back(match);
        }
    });
    return found;
}

template <class T>
T* FindTComponentInScene() {
    const std::vector<T*> all = FindTComponentsInScene<T>();
    return all.empty() ? nullptr : all.front();
}

/// Sorted by name.
std::vector<SceneObject*> FindAllObjectByTag(std::string_view tag);

}  // namespace Helper

/// The object, or its component, that a screen cannot do without. Throws, with the name, when it is missing.
template <class T = SceneObject>
T& RequireChild(SceneObject& parent, std::string_view name) {
    SceneObject* object = Helper::FindChildByName(parent, name);
    if constexpr (std::is_same_v<T, SceneObject>) {
        if (object) return *object;
    } else {
        if (T* component = object ? object->Get<T>() : nullptr) return *component;
    }
    throw std::out_of_range(
        fmt::format("'{}' has no {} named '{}'", parent.Name(), engine::BareTypeName(typeid(T)), name));
}

}  // namespace game
