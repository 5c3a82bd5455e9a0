/*
 * Drives the components of the active scene and of the persistent one, a frame at a time. Enlist
 * puts a component on a list that each phase walks by index; one whose running flag is clear is
 * skipped at once but stays listed until DelistStopped. Objects and components to be destroyed
 * wait in the doomed lists until the phases are over, so nothing is freed through those lists
 * while a phase walks them.
 */
#include "engine/scene/world.h"

#include "engine/scene/simulation.h"

namespace engine {
namespace {

constexpr int kWorkerCount = 3;

World* current = nullptr;

}  // namespace

World::World(WorldSetup setup)
    : assets(std::move(setup.assets)),
      services(std::move(setup.services)),
      random(setup.seed),
      workers(kWorkerCount),
      loader(*this, std::move(setup.components)),
      persistent(std::make_unique<SceneObject>(*this, "")),
      scene(std::make_unique<SceneObject>(*this, "")) {
    if (current) throw std::logic_error("there can be only one world at a time");
    current = this;
    persistent->BecomeScene();
    scene->BecomeScene();
}

World::~World() {
    quitting = true;
    // Gathered first, so that the quit steps do not run while the tree is being walked.
    std::vector<Component*> created;
    ForEach([&](SceneObject& object) {
        for (Component& component : object.Components()) {
            if (component.created) created.push_back(&component);
        }
    });
    for (Component* component : created) component->Run(&Component::OnQuit);

    // Comes before `current` is cleared, so that whatever deactivation runs still finds the world
    // through Current.
    scene->SetActive(false);
    persistent->SetActive(false);
    current = nullptr;

    // Components' destructors may use the world, so they run while it is whole.
    loader.pending.reset();
    scene->Clear();
    persistent->Clear();
}

World* World::Current() { return current; }

void World::Step(float seconds) {
    time.now += seconds;
    time.frameSeconds = seconds;
    ++time.frame;

    loader.Advance();
    RunPhysicsSteps();
    RunOnAll(&Component::OnFrame);
    routines.Resume(Wait::Until::Frame);
    tweens.Advance(seconds, faults);
    RunOnAll(&Component::OnLateFrame);

    DestroyDoomed();
    // For components that merely stopped in this frame; the doomed ones had to leave the list
    // before they were freed.
    DelistStopped();
}

void World::ReplaceScene(std::unique_ptr<SceneObject> next) {
    scene->SetActive(false);
    // The assignment below deletes the old scene, and `listed` holds plain pointers into it.
    DelistStopped();
    scene = std::move(next);
    scene->BecomeScene();
    faults.Guard([this] { onSceneLoaded.Emit(SceneName()); });
}

void World::Enlist(Component& component) {
    // The flag keeps a component that stops and starts again within a frame from being listed, and
    // so run, twice.
    if (!std::exchange(component.listed, true)) listed.push_back(&component);
}

void World::RunFirstFrames() {
    // NOLINTNEXTLINE(modernize-loop-convert): the steps may append.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        Component& component = *listed[i];
        if (component.running && !std::exchange(component.hadFirstFrame, true)) {
            component.Run(&Component::OnFirstFrame);
        }
    }
}

void World::RunOnAll(void (Component::*step)()) {
    RunFirstFrames();
    // NOLINTNEXTLINE(modernize-loop-convert): the steps may append.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        Component& component = *listed[i];
        // A component appended during this walk has had no first frame yet, so it waits for the
        // next RunOnAll.
        if (component.running && component.hadFirstFrame) component.Run(step);
    }
}

void World::RunPhysicsSteps() {
    auto& simulation = services.Get<Simulation>();
    // The remainder carries over to the next frame. If the step were 0.02 s, 0.05 s would run two
    // steps and leave 0.01 s, a blend of 0.5.
    for (unsimulated += time.frameSeconds; unsimulated >= kPhysicsStep; unsimulated -= kPhysicsStep) {
        ++time.physicsStep;
        simulation.BeginStep();
        RunOnAll(&Component::OnPhysicsStep);
        simulation.Advance(faults);
        routines.Resume(Wait::Until::PhysicsStep);
    }
    time.physicsBlend = static_cast<float>(unsimulated / kPhysicsStep);
    simulation.Interpolate(time.physicsBlend);
}

void World::DestroyDoomed() {
    // The disabling steps may doom more.
    while (!doomedComponents.empty() || !doomedObjects.empty()) {
        // Takes the whole batch, so anything doomed meanwhile lands in a fresh list for the next
        // round of the outer loop.
        for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
            if (!component) continue;
            component->SetEnabled(false);
            component->StopAllRoutines();
            component->running = false;  // Even if its disabling step enabled it again.
            DelistStopped();
            component->Object().Erase(*component);
        }

        std::vector<std::unique_ptr<SceneObject>> released;
        for (const Ref<SceneObject>& object : std::exchange(doomedObjects, {})) {
            if (!object || !object->parent) continue;
            // Outside the tree it is inactive for good, whatever its steps try.
            released.emplace_back(object->parent->Release(*object))->RefreshActive();
        }
        // `released` deletes its objects at the end of this round, so their components must be off
        // the list by now.
        DelistStopped();
    }
}

void World::DelistStopped() {
    for (Component* component : listed) component->listed = component->running;
    std::erase_if(listed, [](const Component* component) { return !component->listed; });
}

}  // namespace engine
