#pragma once

#include <mutex>
#include <typeinfo>

#include "game/prelude.h"

namespace game {

template <class T = void>
class Singleton;

/// What all managers share.
///
/// Fields: `_persistent`.
template <>
class Singleton<void> : public Component {
public:
    /// From the application's quit on, when no manager is handed out any more.
    static bool Quitting();

protected:
    void Load(SceneFields& fields) override;
    /// Called at the end of the base's creation step.
    virtual void OnAwake() {}

    /// The work of `Instance`, for the managers that `isOfType` picks.
    static Component* Find(Ref<Component>& cached, std::mutex& lock, const std::type_info& type,
                           bool (*isOfType)(const Component&));

private:
    /// A manager with a creation step of its own replaces this one, and so lives and dies with its parent.
    void OnCreate() override;

    bool _persistent = true;
};

/// The base of a manager `T`. Managers are placed in scenes and never created on demand, so a null `Instance`
/// is how a caller learns that the current scene has none.
template <class T>
class Singleton : public Singleton<> {
public:
    static T* Instance() {
        static Ref<Component> cached;
        static std::mutex lock;
        const auto isOfType = [](const Component& component) {
            return dynamic_cast<const T*>(&component) != nullptr;
        };
        return static_cast<T*>(Find(cached, lock, typeid(T), isOfType));
    }
};

}  // namespace game
