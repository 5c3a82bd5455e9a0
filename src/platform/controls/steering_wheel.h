#pragma once

#include <optional>
#include <string>

#include "platform/controls/axis_control.h"

namespace platform {

/// A wheel that turns under a finger, or with the steering keys, and centres itself when let go.
///
/// Fields: `axis`, `maximumSteeringAngle`, `face` (the object that is seen turning).
class SteeringWheel final : public AxisControl {
public:
    float maximumSteeringAngle = 540;  ///< Degrees, from lock to lock.

private:
    void Load(engine::SceneFields& fields) override;
    void Sample(TouchAxes& axes, float seconds) override;
    void Rest() override { turn = 0; }
    engine::Emphasis WantedEmphasis() const override;
    void OnPress(engine::Vec2 pixel) override { grip = BearingOf(pixel); }
    void OnMove(engine::Vec2 pixel, bool isDrag) override;

    /// Degrees clockwise from the top. Empty on the hub, where a tiny movement would spin the wheel.
    std::optional<float> BearingOf(engine::Vec2 pixel) const;

    std::string axis = "Horizontal";
    engine::Ref<engine::SceneObject> face;
    float turn = 0;  ///< From -1 at the left lock to 1 at the right one.
    std::optional<float> grip;
};

}  // namespace platform
