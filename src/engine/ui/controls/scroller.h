#pragma once

#include <optional>

namespace engine {

/// The motion of a scrolled list along one axis: it follows a finger, coasts, and springs back from its ends.
class Scroller {
public:
    /// From 0 to the range, and a little beyond while it is pulled or bouncing.
    float Offset() const { return offset; }
    float Range() const { return range; }
    /// It coasts too fast to aim at, so a touch is meant to stop it.
    bool IsFlying() const;
    /// How much longer the content is than the view.
    void SetRange(float length);

    /// `pointer` is the finger's place along the axis, growing the way that raises the offset.
    void Grab(float pointer);
    void DragTo(float pointer);
    void Release() { grab.reset(); }

    /// Glides by a distance, as for a notch of the wheel.
    void Nudge(float distance);
    void JumpTo(float place);
    void Advance(float seconds);

private:
    float Clamped(float place) const;
    void Coast(float seconds);

    float offset = 0;
    float range = 0;
    float velocity = 0;
    float previousOffset = 0;
    std::optional<float> grab;    ///< The offset less the pointer, while it is held.
    std::optional<float> target;  ///< While it glides.
};

}  // namespace engine
