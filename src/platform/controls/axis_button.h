#pragma once

#include <string>
#include <vector>

#include "platform/controls/axis_control.h"

namespace platform {

/// A steering button, a pedal or a handbrake: it moves its axes to 1 or -1 while a finger or a key holds it.
/// A thumb that wanders off keeps it pressed, unless it slides onto the partner, which it then presses.
///
/// Fields: `axes`, `rate`, `returnRate`, `keys` (such as [Left, A]), `partner`.
class AxisButton final : public AxisControl {
public:
    float rate = 10;        ///< Per second while held; a negative one moves towards -1.
    float returnRate = 12;  ///< Per second, back to 0.

private:
    void Load(engine::SceneFields& fields) override;
    void Sample(TouchAxes& axes, float seconds) override;
    void Rest() override;
    engine::Emphasis WantedEmphasis() const override;
    void OnPress(engine::Vec2 pixel) override;
    void OnMove(engine::Vec2 pixel, bool isDrag) override;

    std::vector<std::string> axisNames;
    std::vector<engine::Key> keys;
    engine::Ref<AxisButton> partner;

    float value = 0;
    bool pressed = false;
    bool tapped = false;  ///< Since the last sample, so that a tap shorter than a frame counts.
    bool thumbOnPartner = false;
};

}  // namespace platform
