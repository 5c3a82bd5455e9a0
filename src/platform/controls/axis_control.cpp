/*
 * Samples a control on each gather of `TouchAxes` while it is enabled, and gives the derived
 * controls their key and position helpers. Disabling disconnects it first and then puts it to
 * rest.
 */
#include "platform/controls/axis_control.h"

#include <array>

#include "engine/input/input.h"
#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/ui.h"

namespace platform {
namespace {

constexpr float kHoverLight = 0.25f;

}  // namespace

// A control that is not interactable ignores its keys too.
bool AxisControl::IsAnyHeld(std::span<const engine::Key> keys) const {
    const auto& input = Service<engine::Input>();
    return interactable && !Service<engine::Ui>().FocusedField() &&
           std::ranges::any_of(keys, [&](engine::Key key) { return input.IsHeld(key); });
}

engine::Vec2 AxisControl::KeyDirection() const {
    using enum engine::Key;
    const auto held = [this](auto... keys) { return IsAnyHeld(std::array{keys...}) ? 1.0f : 0.0f; };
    // Opposite keys cancel, so Right with A gives 0, while Right with D still gives 1 and not 2.
    return {held(Right, D) - held(Left, A), held(Up, W) - held(Down, S)};
}

engine::Vec2 AxisControl::FromCentre(engine::Vec2 pixel) const {
    return GetWidget().FromScreen(pixel) - Bounds().Centre();
}

void AxisControl::Load(engine::SceneFields& fields) {
    Control::Load(fields);
    fields.Link("light", light);
}

void AxisControl::OnEnable() {
    Control::OnEnable();
    auto& axes = Service<TouchAxes>();
    axes.onGather.Connect(*this, [this, &axes](float seconds) { Sample(axes, seconds); });
}

void AxisControl::OnDisable() {
    Service<TouchAxes>().onGather.Disconnect(this);
    Rest();
}

void AxisControl::OnLateFrame() {
    Control::OnLateFrame();
    const engine::Emphasis& shown = GetWidget().emphasis;
    // The larger wins rather than the sum: a full hover alone gives 0.25, and with a full press 1.
    if (light) light->opacity = std::max(shown.press, kHoverLight * shown.hover);
}

}  // namespace platform
