#pragma once

#include "platform/controls/axis_control.h"

namespace platform {

/// An unseen surface that turns and zooms a camera.
///
/// Fields: `manualRotate`.
class TouchPad final : public AxisControl {
public:
    struct Gesture {
        engine::Vec2 drag{0};  ///< Canvas units.
        float zoom = 0;        ///< Notches of the mouse wheel; positive is closer.
    };

    /// What was done to it in this frame.
    const Gesture& CurrentGesture() const { return current; }

    /// Without it, the camera also turns slowly by itself when it is left alone.
    bool manualRotate = false;

private:
    void Load(engine::SceneFields& fields) override;
    void Sample(TouchAxes& axes, float seconds) override;
    void Rest() override { current = next = {}; }
    engine::Emphasis WantedEmphasis() const override { return {}; }
    void OnPress(engine::Vec2 pixel) override { finger = FromCentre(pixel); }
    void OnMove(engine::Vec2 pixel, bool isDrag) override;
    bool OnWheel(engine::Vec2 notches) override;

    Gesture current;
    Gesture next;
    engine::Vec2 finger{0};
};

}  // namespace platform
