#pragma once

#include <string>

#include "platform/controls/axis_control.h"

namespace platform {

/// A stick that feeds two axes. It follows a finger, or the arrows and WASD, and springs back when let go.
///
/// Fields: `horizontalAxis`, `verticalAxis`, `knob` (a widget), `reach` (the knob's travel in units).
class Joystick final : public AxisControl {
private:
    void Load(engine::SceneFields& fields) override;
    void Sample(TouchAxes& axes, float seconds) override;
    void Rest() override { value = engine::Vec2(0); }
    engine::Emphasis WantedEmphasis() const override;
    void OnPress(engine::Vec2 pixel) override { Follow(pixel); }
    void OnMove(engine::Vec2 pixel, bool /*isDrag*/) override { Follow(pixel); }

    void Follow(engine::Vec2 pixel);

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    engine::Ref<engine::Widget> knob;
    float reach = 64;
    /// Within a square rather than a circle, so that full lock costs no throttle.
    engine::Vec2 value{0};
};

}  // namespace platform
