/*
 * Eases a widget's hover, press and disabled emphasis each late frame towards what
 * `WantedEmphasis` returns, which derived controls can override.
 */
#include "engine/ui/controls/control.h"

#include "engine/scene/loading/scene_fields.h"

namespace engine {
namespace {

constexpr float kEmphasisSeconds = 0.1f;

}  // namespace

void Control::Load(SceneFields& fields) { fields.Read("interactable", interactable); }

// Set without easing, so a control that starts out disabled does not visibly fade to that state.
void Control::OnEnable() { GetWidget().emphasis = {.disabled = interactable ? 0.0f : 1.0f}; }

void Control::OnLateFrame() {
    const Emphasis wanted = WantedEmphasis();
    // At 0.02 s a frame the step is 0.2, so a full change takes five frames.
    const float step = Time().frameSeconds / kEmphasisSeconds;
    Emphasis& shown = GetWidget().emphasis;
    shown.hover = MoveTowards(shown.hover, wanted.hover, step);
    shown.disabled = MoveTowards(shown.disabled, wanted.disabled, step);
    // A press shows at once, or a quick tap would hardly show at all.
    shown.press = std::max(wanted.press, shown.press - step);
}

Emphasis Control::WantedEmphasis() const {
    if (!interactable) return {.disabled = 1};
    return {.hover = hovered ? 1.0f : 0.0f, .press = held && pointerInside ? 1.0f : 0.0f};
}

}  // namespace engine
