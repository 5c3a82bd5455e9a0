#pragma once

#include "engine/core/signal.h"
#include "engine/ui/controls/control.h"

namespace engine {

/// A switch that a tap turns on or off.
///
/// Fields: `isOn`; `mark`, a widget that fades in while it is on; `knob`, one that slides across its parent.
class Toggle final : public Control {
public:
    bool IsOn() const { return isOn; }
    void SetOn(bool value);

    /// Whenever the value changes, whether by a tap or by `SetOn`.
    Signal<bool> onValueChanged;

private:
    void Load(SceneFields& fields) override;
    void OnEnable() override;
    void OnLateFrame() override;
    void OnRelease(Vec2 pixel, bool isInside) override;
    void Show(float amount);

    bool isOn = false;
    float shown = 0;
    Ref<Widget> mark;
    Ref<Widget> knob;
};

}  // namespace engine
