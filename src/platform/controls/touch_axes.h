#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/signal.h"

namespace platform {

/// The named axes, such as "Horizontal" or "Throttle", that the on-screen controls feed and the game reads.
/// They are gathered afresh before each frame's physics steps, so a control that is hidden feeds nothing.
class TouchAxes {
public:
    /// The sum of what was fed, within -1..1.
    float GetAxis(std::string_view name) const;
    /// The axis left zero in this frame. A frame may have no physics step, so ask in a frame step.
    bool GetButtonDown(std::string_view name) const;

    /// Begins a frame of that length.
    void Gather(float seconds);
    /// For the listeners of `onGather`.
    void Feed(const std::string& name, float value);

    engine::Signal<float> onGather;

private:
    struct Axis {
        float value = 0;
        float previous = 0;
    };

    Axis Find(std::string_view name) const;

    std::map<std::string, Axis, std::less<>> axes;
};

}  // namespace platform
