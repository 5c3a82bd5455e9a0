#pragma once

#include <span>

#include "engine/input/input_event.h"
#include "engine/ui/controls/control.h"
#include "platform/controls/touch_axes.h"

namespace platform {

/// An on-screen control that is read once a frame, before the physics steps, for as long as it is shown.
class AxisControl : public engine::Control {
protected:
    /// Moves on by that much time, and feeds the axes.
    virtual void Sample(TouchAxes& axes, float seconds) = 0;
    /// Returns to rest at once, so that it is not still pressed when it is next shown.
    virtual void Rest() = 0;

    /// False while a text field has the keys.
    bool IsAnyHeld(std::span<const engine::Key> keys) const;
    /// -1, 0 or 1 each way, from the arrows and WASD.
    engine::Vec2 KeyDirection() const;
    /// A pixel's place in units from the widget's centre.
    engine::Vec2 FromCentre(engine::Vec2 pixel) const;

    /// Fields: `light`, a widget that fades in with the hover and the press.
    void Load(engine::SceneFields& fields) override;

private:
    void OnEnable() final;
    void OnDisable() final;
    void OnLateFrame() final;

    engine::Ref<engine::Widget> light;
};

}  // namespace platform
