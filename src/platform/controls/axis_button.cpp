/*
 * Turns a finger, the partner's thumb or a key into a value that ramps up while held and back to 0
 * after, and feeds it to the axes. The button first touched keeps the hold, and its
 * `thumbOnPartner` says which of the two it counts for.
 */
#include "platform/controls/axis_button.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/ui.h"

namespace platform {

void AxisButton::Load(engine::SceneFields& fields) {
    AxisControl::Load(fields);
    fields.Require("axes", axisNames);
    fields.Read("rate", rate);
    fields.Read("returnRate", returnRate);
    fields.Link("partner", partner);
    fields.Read("keys", keys);
}

void AxisButton::Sample(TouchAxes& axes, float seconds) {
    const bool ownThumb = IsHeld() && !thumbOnPartner;
    const bool partnersThumb = partner && partner->IsHeld() && partner->thumbOnPartner;
    // `tapped` comes first because a true term before it would skip clearing it, and the press
    // would outlast the release by a sample.
    pressed = std::exchange(tapped, false) || ownThumb || partnersThumb || IsAnyHeld(keys);

    // At a rate of 10, a sample of 0.02 s adds 0.2, so full travel takes five.
    value = pressed ? std::clamp(value + rate * seconds, -1.0f, 1.0f)
                    : engine::MoveTowards(value, 0, std::abs(returnRate) * seconds);
    for (const std::string& name : axisNames) axes.Feed(name, value);
}

void AxisButton::Rest() {
    value = 0;
    pressed = tapped = false;
}

engine::Emphasis AxisButton::WantedEmphasis() const {
    engine::Emphasis emphasis = Control::WantedEmphasis();
    emphasis.press = pressed ? 1 : 0;
    return emphasis;
}

void AxisButton::OnPress(engine::Vec2 /*pixel*/) {
    tapped = true;
    thumbOnPartner = false;
}

void AxisButton::OnMove(engine::Vec2 pixel, bool /*isDrag*/) {
    const Control* under = Service<engine::Ui>().Pointers().ControlAt(pixel);
    if (under == this) thumbOnPartner = false;
    // Over neither button the flag stays as it was.
    if (partner && under == partner.Get() && partner->IsUsable()) thumbOnPartner = true;
}

}  // namespace platform
