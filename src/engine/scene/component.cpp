/*
 * Switches a component's steps on and off as its own flag and its object's state change, and
 * passes routines and destruction on to the world. Reconcile compares the wanted state with the
 * current one and runs the steps that lie between; Run reports what a step throws.
 */
#include "engine/scene/component.h"

#include "engine/scene/world.h"

namespace engine {

World& Component::GetWorld() const { return object->GetWorld(); }

const GameTime& Component::Time() const { return GetWorld().Time(); }

const Services& Component::AllServices() const { return GetWorld().services; }

void Component::SetEnabled(bool value) {
    enabled = value;
    Reconcile();
}

void Component::Destroy() { GetWorld().doomedComponents.emplace_back(this); }

void Component::StartRoutine(Routine routine, std::string name) {
    if (!object->IsActive()) {
        LogWarning("A routine cannot start on the inactive object '{}'.", object->Name());
        return;
    }
    hasRoutines = true;
    GetWorld().routines.Start(*this, std::move(routine), std::move(name));
}

void Component::StopRoutines(std::string_view name) { GetWorld().routines.Stop(*this, name); }

void Component::StopAllRoutines() {
    // The flag spares the world a search when no routine was started since the last full stop.
    if (std::exchange(hasRoutines, false)) GetWorld().routines.Stop(*this, std::nullopt);
}

void Component::Reconcile() {
    // The flag is set before the step runs, so a SetEnabled inside OnCreate, which comes back
    // here, does not run it twice. A step that throws is not tried again.
    if (object->IsActive() && !std::exchange(created, true)) Run(&Component::OnCreate);

    // Read only now: the creation step may have disabled this component or hidden its object.
    const bool shouldRun = enabled && object->IsActive();
    if (shouldRun != running) {
        running = shouldRun;
        if (running) GetWorld().Enlist(*this);
        Run(running ? &Component::OnEnable : &Component::OnDisable);
    }
    if (!object->IsActive()) StopAllRoutines();
}

void Component::Run(void (Component::*step)()) {
    try {
        (this->*step)();
    } catch (const std::exception& error) {
        GetWorld().faults.Report(
            fmt::format("{} of '{}': {}", BareTypeName(typeid(*this)), object->Path(), error.what()));
    }
}

}  // namespace engine
