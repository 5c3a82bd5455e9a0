/*
 * Turns a finger's place or the held keys into two axis values and shows them with the knob. A
 * finger sets the value at once through `Follow`; `Sample` eases it only while nothing holds the
 * stick.
 */
#include "platform/controls/joystick.h"

#include "engine/scene/loading/scene_fields.h"

namespace platform {
namespace {

constexpr float kFreeRate = 8;  ///< Per second, when it springs back or follows the keys.

}  // namespace

void Joystick::Load(engine::SceneFields& fields) {
    AxisControl::Load(fields);
    fields.Read("horizontalAxis", horizontalAxis);
    fields.Read("verticalAxis", verticalAxis);
    fields.RequireLink("knob", knob);
    fields.Read("reach", reach);
    // `Follow` divides by it.
    if (reach <= 0) fields.Node().Fail("reach must be above 0");
}

void Joystick::Sample(TouchAxes& axes, float seconds) {
    // Each axis moves separately, by at most 0.16 in 0.02 s.
    if (!IsHeld()) value += glm::clamp(KeyDirection() - value, -kFreeRate * seconds, kFreeRate * seconds);
    // The knob stays in a circle though the value fills a square: at (1, 1) with a reach of 64 it
    // sits about 45 units along each axis, while both axes still get 1.
    knob->offset = value * (reach / std::max(1.0f, glm::length(value)));
    axes.Feed(horizontalAxis, value.x);
    axes.Feed(verticalAxis, value.y);
}

engine::Emphasis Joystick::WantedEmphasis() const {
    engine::Emphasis emphasis = Control::WantedEmphasis();
    emphasis.press = IsHeld() || KeyDirection() != engine::Vec2(0) ? 1 : 0;
    return emphasis;
}

void Joystick::Follow(engine::Vec2 pixel) { value = glm::clamp(FromCentre(pixel) / reach, -1.0f, 1.0f); }

}  // namespace platform
