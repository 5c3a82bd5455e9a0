/*
 * Collects drags and wheel notches in `next`; each sample moves them to `current` and starts
 * afresh, so none counts twice.
 */
#include "platform/controls/touch_pad.h"

#include <utility>

#include "engine/scene/loading/scene_fields.h"

namespace platform {

void TouchPad::Load(engine::SceneFields& fields) {
    AxisControl::Load(fields);
    fields.Read("manualRotate", manualRotate);
}

void TouchPad::Sample(TouchAxes& /*axes*/, float /*seconds*/) { current = std::exchange(next, {}); }

void TouchPad::OnMove(engine::Vec2 pixel, bool /*isDrag*/) {
    const engine::Vec2 place = FromCentre(pixel);
    // Moves of 3 and 4 units between samples add up to 7.
    next.drag += place - std::exchange(finger, place);
}

bool TouchPad::OnWheel(engine::Vec2 notches) {
    next.zoom += notches.y;
    return true;
}

}  // namespace platform
