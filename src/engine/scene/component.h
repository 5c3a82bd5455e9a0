#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/scene/game_time.h"
#include "engine/scene/routine.h"
#include "engine/scene/services.h"

namespace engine {

class SceneFields;
class SceneObject;
class World;

/// A piece of behaviour on a scene object. The loop calls its steps; a class that overrides a step replaces
/// its base's. Constructors must not use the object or the world, which are attached afterwards.
class Component : public Referable {
public:
    virtual ~Component() = default;

    SceneObject& Object() const { return *object; }
    World& GetWorld() const;
    const GameTime& Time() const;

    template <class T>
    T& Service() const {
        return AllServices().Get<T>();
    }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, and on an active object.
    bool IsRunning() const { return running; }

    /// Removes this component, but not its object, at the end of the frame.
    void Destroy();

    /// Runs the routine at once, up to its first wait. It ends when this component is destroyed or its object
    /// deactivated, and does not start on an inactive object.
    void StartRoutine(Routine routine, std::string name = {});
    void StopRoutines(std::string_view name);
    void StopAllRoutines();

protected:
    /// Reads the settings that a scene file gives. All of the file's objects and components exist by now, but
    /// others may not have loaded yet.
    virtual void Load(SceneFields& /*fields*/) {}

    /// Once, when the object is first active, even if this component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before any of the three steps below.
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    /// After every component's `OnFrame`, the routines and the tweens.
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    /// When what its object draws comes into a camera's view, or leaves every view.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    /// On every created component, before anything is taken down.
    virtual void OnQuit() {}

private:
    friend class SceneBuilder;
    friend class SceneObject;
    friend class World;

    const Services& AllServices() const;
    /// Runs whichever of the creation, enabling and disabling steps the current state calls for.
    void Reconcile();
    void Run(void (Component::*step)());

    SceneObject* object = nullptr;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool listed = false;
    bool hadFirstFrame = false;
    bool hasRoutines = false;
};

}  // namespace engine
