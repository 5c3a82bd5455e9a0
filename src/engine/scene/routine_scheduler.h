#pragma once

#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/faults.h"
#include "engine/scene/game_time.h"
#include "engine/scene/routine.h"

namespace engine {

class Component;

/// Runs the world's routines, in the order in which they were started. Use it through `Component`.
class RoutineScheduler {
public:
    RoutineScheduler(const GameTime& time, Faults& faults) : time(time), faults(faults) {}

    void Start(const Component& owner, Routine routine, std::string name);
    /// Stops the owner's routines of that name, or all of them. One that is executing runs on to its next
    /// wait.
    void Stop(const Component& owner, std::optional<std::string_view> name);
    /// Resumes those whose wait is over.
    void Resume(Wait::Until moment);

private:
    struct Entry {
        const Component* owner;  ///< Only compared; an owner stops its routines before it goes.
        std::string name;
        std::optional<Routine> routine;  ///< Empty once it has ended.
        Wait wait;
        GameTime waitBegan;
        bool executing = false;
        bool stopped = false;
    };

    bool IsDue(const Entry& entry, Wait::Until moment) const;
    void Execute(Entry& entry);
    static void End(Entry& entry);

    const GameTime& time;
    Faults& faults;
    std::list<Entry> entries;  // A list, because routines start others while it is being walked.
};

}  // namespace engine
