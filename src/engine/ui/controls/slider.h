#pragma once

#include "engine/core/signal.h"
#include "engine/ui/controls/control.h"

namespace engine {

/// A horizontal slider, or with `readOnly` a bar that only shows a value.
///
/// Fields: `min`, `max`, `value`, `wholeNumbers`, `readOnly`; `track`, the widget whose width is the range;
/// `fill` and `handle`, children of the track whose anchors follow the value.
class Slider final : public Control {
public:
    float Value() const { return value; }
    float Min() const { return min; }
    float Max() const { return max; }
    /// Kept within the range. A value that is not a number is ignored.
    void SetValue(float newValue);
    void SetRange(float newMin, float newMax);

    /// The pixel on the track that stands for a value.
    Vec2 ScreenPointOf(float someValue) const;

    bool TakesPointers() const override { return !readOnly; }

    /// Whenever the value changes, whether by the player or by code.
    Signal<float> onValueChanged;

private:
    void Load(SceneFields& fields) override;
    void OnLateFrame() override;
    Emphasis WantedEmphasis() const override;
    void OnPress(Vec2 pixel) override;
    void OnMove(Vec2 pixel, bool isDrag) override;
    void OnRelease(Vec2 pixel, bool isInside) override;
    bool WantsDrag(Vec2 travel) const override { return std::abs(travel.x) >= std::abs(travel.y); }

    void SetFromPointer(Vec2 pixel);
    void ShowValue() const;

    float min = 0;
    float max = 1;
    float value = 0;
    bool wholeNumbers = false;
    bool readOnly = false;
    bool following = false;  ///< The value follows the pointer.
    Ref<Widget> track;
    Ref<Widget> fill;
    Ref<Widget> handle;
};

}  // namespace engine
