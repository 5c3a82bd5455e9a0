#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/core/workers.h"
#include "engine/scene/faults.h"
#include "engine/scene/loading/scene_loader.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tweens.h"

namespace engine {

struct WorldSetup {
    Assets assets;
    ComponentRegistry components;
    Services services;
    std::uint32_t seed = 0;
};

/// The active scene, the objects that outlive scenes, and the steps that drive them. It never looks at a
/// clock: whoever calls `Step` says how much time has passed. There is one world at a time, on the main loop.
class World {
public:
    explicit World(WorldSetup setup);
    /// Runs the quit steps, then takes everything down.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Null when there is no world.
    static World* Current();

    /// One frame: a finished scene load, first-frame steps, the physics steps that are due, frame steps,
    /// routines, tweens, late steps, destruction.
    void Step(float seconds);

    /// Asks the application to end after this frame.
    void RequestQuit(int status = 0) { exitStatus = status; }
    /// Set once the end has been asked for.
    std::optional<int> ExitStatus() const { return exitStatus; }
    /// True from the quit steps on.
    bool IsQuitting() const { return quitting; }

    const GameTime& Time() const { return time; }
    const std::string& SceneName() const { return scene->Name(); }
    /// A new root object of the active scene.
    SceneObject& CreateObject(std::string name) { return scene->AddChild(std::move(name)); }

    /// `SceneObject::Search` over every object: first those that outlive scenes, then the active scene's.
    template <class Visit>
    SceneObject* Search(const Visit& visit) const {
        for (const SceneObject* holder : {persistent.get(), scene.get()}) {
            for (SceneObject& root : holder->Children()) {
                if (SceneObject* found = root.Search(visit)) return found;
            }
        }
        return nullptr;
    }

    template <class Visit>
    void ForEach(const Visit& visit) const {
        Search([&](SceneObject& object) { return visit(object), false; });
    }

    const Assets assets;
    const Services services;
    Random random;
    Faults faults;
    Tweens tweens;
    Workers workers;
    SceneLoader loader;

    int frameLimit = 60;  ///< Frames a second, for whoever runs the loop.
    /// After the new scene's creation steps and before its first frame, with its name.
    Signal<const std::string&> onSceneLoaded;

private:
    friend class Component;
    friend class SceneLoader;
    friend class SceneObject;

    void ReplaceScene(std::unique_ptr<SceneObject> next);
    void Enlist(Component& component);
    void RunFirstFrames();
    void RunOnAll(void (Component::*step)());
    void RunPhysicsSteps();
    void DestroyDoomed();
    /// Must come between stopping a component and deleting it.
    void DelistStopped();

    GameTime time;
    double unsimulated = 0;  ///< Seconds that physics has yet to step through.
    std::optional<int> exitStatus;
    bool quitting = false;
    RoutineScheduler routines{time, faults};
    std::vector<Component*> listed;  ///< Those that run, or did in this frame, in the order of enabling.
    std::vector<Ref<Component>> doomedComponents;
    std::vector<Ref<SceneObject>> doomedObjects;
    std::unique_ptr<SceneObject> persistent;
    std::unique_ptr<SceneObject> scene;
};

}  // namespace engine
