/*
 * Keeps each started routine as a suspended coroutine and resumes it when its wait is over.
 * `Start` runs it at once up to its first wait. Awaited tasks share the entry's `Wait`, so
 * whichever suspends innermost records there what to resume. An ended entry stays in the list,
 * empty, until `Resume` has finished its walk.
 */
#include "engine/scene/routine_scheduler.h"

namespace engine {
namespace {

/// Sixty frames of a sixtieth must add up to a second despite rounding.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

void RoutineScheduler::Start(const Component& owner, Routine routine, std::string name) {
    Entry& entry = entries.emplace_back(Entry{&owner, std::move(name), std::move(routine)});
    // List entries keep their address, so this pointer holds while others are added or removed.
    entry.routine->handle.promise().wait = &entry.wait;
    entry.wait.resume = entry.routine->handle;
    Execute(entry);
}

void RoutineScheduler::Stop(const Component& owner, std::optional<std::string_view> name) {
    for (Entry& entry : entries) {
        if (entry.owner != &owner || (name && entry.name != *name)) continue;
        entry.stopped = true;
        // A coroutine must not be destroyed while it runs, so `Execute` ends that one once it
        // suspends.
        if (!entry.executing) End(entry);
    }
}

void RoutineScheduler::Resume(Wait::Until moment) {
    for (Entry& entry : entries) {
        if (IsDue(entry, moment)) Execute(entry);
    }
    entries.remove_if([](const Entry& entry) { return !entry.routine; });
}

bool RoutineScheduler::IsDue(const Entry& entry, Wait::Until moment) const {
    if (!entry.routine || entry.wait.until != moment) return false;
    if (moment == Wait::Until::PhysicsStep) return time.physicsStep > entry.waitBegan.physicsStep;
    // A wait of 0 seconds has always passed, so the frame check alone holds it back until the next
    // frame.
    return time.frame > entry.waitBegan.frame &&
           time.now - entry.waitBegan.now >= entry.wait.seconds - kTimeTolerance;
}

void RoutineScheduler::Execute(Entry& entry) {
    entry.executing = true;
    entry.wait.resume.resume();
    entry.executing = false;
    entry.waitBegan = time;

    const bool finished = entry.routine->handle.done();
    if (finished) faults.Guard([&] { entry.routine->await_resume(); });
    if (finished || entry.stopped) End(entry);
}

void RoutineScheduler::End(Entry& entry) {
    // Scope guards may call back in here, so the entry has to read as ended before they run.
    const std::optional<Routine> ending = std::move(entry.routine);
    entry.routine.reset();
}

}  // namespace engine
