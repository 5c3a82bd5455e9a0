/*
 * Sums what is fed to each named axis during a gather, and keeps the previous sum to detect a new
 * press.
 */
#include "platform/controls/touch_axes.h"

#include <algorithm>
#include <utility>

namespace platform {

float TouchAxes::GetAxis(std::string_view name) const { return std::clamp(Find(name).value, -1.0f, 1.0f); }

bool TouchAxes::GetButtonDown(std::string_view name) const {
    const Axis axis = Find(name);
    return axis.value != 0 && axis.previous == 0;
}

void TouchAxes::Gather(float seconds) {
    // Must precede the signal, whose listeners add to the value.
    for (auto& [name, axis] : axes) axis.previous = std::exchange(axis.value, 0);
    onGather.Emit(seconds);
}

void TouchAxes::Feed(const std::string& name, float value) { axes[name].value += value; }

TouchAxes::Axis TouchAxes::Find(std::string_view name) const {
    const auto found = axes.find(name);
    // A name never fed reads as zero and adds no entry.
    return found == axes.end() ? Axis{} : found->second;
}

}  // namespace platform
