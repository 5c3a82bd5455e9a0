#pragma once

#include <functional>
#include <list>

#include "engine/core/easing.h"
#include "engine/core/ref.h"
#include "engine/scene/faults.h"

namespace engine {

struct Tween {
    float seconds = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    bool pingPong = false;  ///< Back and forth without end.

    std::function<void()> onStart;      ///< After the delay.
    std::function<void(float)> onStep;  ///< With the eased progress; the last call has exactly 1.
    std::function<void()> onComplete;
};

/// The running tweens. A tween ends silently with its owner, so its callbacks may capture the owner by
/// reference. Unlike a routine, it goes on while its object is inactive.
class Tweens {
public:
    void Start(const Referable& owner, Tween tween);
    void Stop(const Referable& owner);
    void Advance(float seconds, Faults& faults);

private:
    struct Entry {
        Ref<const Referable> owner;  ///< Empty once the tween has ended.
        Tween tween;
        float elapsed = 0;
    };

    static void Advance(Entry& entry, float seconds, Faults& faults);

    std::list<Entry> entries;  // A list, because callbacks start tweens while it is being walked.
};

}  // namespace engine
