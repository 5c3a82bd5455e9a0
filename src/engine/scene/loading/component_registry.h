#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/type_name.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// The components that scene files may name, each by its bare class name.
class ComponentRegistry {
public:
    using Attach = Component& (*)(SceneObject&);

    template <class... T>
    void Add() {
        (byName.emplace(BareTypeName(typeid(T)), &AttachNew<T>), ...);
    }

    /// Null for an unknown name.
    Attach Find(std::string_view name) const {
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    }

private:
    /// A class that declares `using Companion = X;` gets an `X` on its object, whether or not the file names
    /// one.
    template <class T>
    static Component& AttachNew(SceneObject& object) {
        if constexpr (requires { typename T::Companion; }) {
            if (!object.Get<typename T::Companion>()) object.Add<typename T::Companion>();
        }
        for (Component& existing : object.Components()) {
            if (typeid(existing) == typeid(T)) return existing;
        }
        return object.Add<T>();
    }

    std::map<std::string, Attach, std::less<>> byName;
};

}  // namespace engine
