/*
 * Flips a value when a press is released inside, and slides the mark and knob after it each late
 * frame.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/core/easing.h"
#include "engine/scene/loading/scene_fields.h"

namespace engine {
namespace {

constexpr float kSlideSeconds = 0.14f;

}  // namespace

void Toggle::SetOn(bool value) {
    // Only a real change emits. The widgets are not touched here; `OnLateFrame` moves them over.
    if (std::exchange(isOn, value) != value) onValueChanged.Emit(value);
}

void Toggle::Load(SceneFields& fields) {
    Control::Load(fields);
    fields.Read("isOn", isOn);
    fields.Link("mark", mark);
    fields.Link("knob", knob);
}

void Toggle::OnEnable() {
    Control::OnEnable();
    // Shown at once, so a switch that starts on does not slide there.
    Show(isOn ? 1 : 0);
}

void Toggle::OnLateFrame() {
    Control::OnLateFrame();
    Show(MoveTowards(shown, isOn ? 1 : 0, Time().frameSeconds / kSlideSeconds));
}

void Toggle::OnRelease(Vec2 /*pixel*/, bool isInside) {
    if (isInside) SetOn(!isOn);
}

void Toggle::Show(float amount) {
    shown = amount;
    if (mark) mark->opacity = shown;
    // Moving the pivot with the anchors keeps the knob inside its parent: at 0 their left edges
    // meet, at 1 their right edges. Only the knob is eased; `shown` itself stays linear for
    // `MoveTowards`.
    if (knob) knob->anchorMin.x = knob->anchorMax.x = knob->pivot.x = Eased(Ease::InOutSine, shown);
}

}  // namespace engine
