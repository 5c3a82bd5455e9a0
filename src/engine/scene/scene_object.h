#pragma once

#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

/// A node of the scene tree. Its parent owns it; everyone else holds a `Ref`.
class SceneObject final : public Referable {
public:
    /// An object outside the world's tree, where no steps run. Use `World::CreateObject` or `AddChild`.
    SceneObject(World& world, std::string name) : world(world), name(std::move(name)) {}
    ~SceneObject() { Clear(); }

    World& GetWorld() const { return world; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The names from the top of the scene down, for messages.
    std::string Path() const;

    /// This object and all above it are switched on.
    bool IsActive() const { return active; }
    bool IsActiveSelf() const { return activeSelf; }
    void SetActive(bool value);

    /// Removes this object and all below it at the end of the frame.
    void Destroy();
    /// Lets this object and all below it survive scene changes. It becomes a root object.
    void KeepAcrossScenes();

    /// Null for a root object.
    SceneObject* Parent() const { return parent && !parent->isScene ? parent : nullptr; }
    /// Makes this the last child of `newParent`, with the same local transform.
    void SetParent(SceneObject& newParent);
    bool IsWithin(const SceneObject& ancestor) const;
    SceneObject& AddChild(std::string childName);
    /// A view of `SceneObject&`, invalid once a child is added or moved.
    auto Children() const { return children | std::views::transform(Dereference{}); }

    /// Calls `visit` on this object and all below it, depth first, inactive ones too, until it returns true,
    /// and returns the object on which it did. `visit` must not add or move objects.
    template <class Visit>
    SceneObject* Search(const Visit& visit) {
        if (visit(*this)) return this;
        for (const auto& child : children) {
            if (SceneObject* found = child->Search(visit)) return found;
        }
        return nullptr;
    }

    template <class Visit>
    void ForEach(const Visit& visit) {
        Search([&](SceneObject& object) { return visit(object), false; });
    }

    /// Whether "name" or "Ancestor/name" means this object. Levels may be left out in between.
    bool MatchesPath(std::string_view path) const;

    /// A view of `Component&`, invalid once one is added.
    auto Components() const { return components | std::views::transform(Dereference{}); }
    Component& Add(std::unique_ptr<Component> component);

    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Add(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    /// The first component that is a `T`, or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    /// For whatever draws this object, to tell its running components.
    void ReportVisibility(bool isVisible);

    Mat4 WorldMatrix() const;
    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);

    std::string tag;
    Transform local;  ///< Relative to the parent.

private:
    friend class SceneLoader;
    friend class World;

    struct Dereference {
        template <class T>
        T& operator()(const std::unique_ptr<T>& pointer) const {
            return *pointer;
        }
    };

    /// Makes this the invisible holder of a scene's root objects.
    void BecomeScene();
    SceneObject& Adopt(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> Release(const SceneObject& child);
    void Erase(const Component& component);
    /// Deletes the children, then the components, last first. Their destructors see only what still lives.
    void Clear();
    void RefreshActive();
    void PropagateActive(std::vector<Component*>& affected);

    World& world;
    std::string name;
    SceneObject* parent = nullptr;
    bool isScene = false;
    bool activeSelf = true;
    bool active = false;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<SceneObject>> children;
};

}  // namespace engine
