#pragma once

#include <map>
#include <optional>

#include "engine/input/input_event.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/ui_layout.h"

namespace engine {

/// Decides which control each pointer belongs to.
///
/// A press goes to the control under it, which keeps it until it ends; a control takes one pointer at a time.
/// Once the pointer has clearly moved, the nearest control that wants that drag takes it over, so a swipe
/// that begins on a button scrolls the list around it. A press on a coasting list only catches the list.
class PointerRouter {
public:
    explicit PointerRouter(const UiLayout& layout) : layout(layout) {}

    void Handle(const PointerEvent& event);
    void Handle(const WheelEvent& event) const;
    /// Follows what has moved under a resting mouse, and lets go of controls that were hidden or disabled.
    void Refresh();

    /// The control that a press at this pixel is meant for, even if it is disabled.
    Control* ControlAt(Vec2 pixel) const;

private:
    struct Press {
        Ref<Control> holder;      ///< Empty when nobody has it.
        Ref<SceneObject> target;  ///< Where it began.
        Vec2 origin;
        bool isDrag = false;  ///< A control has claimed its movement.
    };

    void Begin(PointerId pointer, Vec2 position);
    void Move(Press& press, Vec2 position) const;
    void End(PointerId pointer, std::optional<Vec2> releasedAt);
    static void Give(Press& press, Control& control, Vec2 position);
    static void TakeBack(Press& press);

    const UiLayout& layout;
    std::map<PointerId, Press> presses;
    std::optional<Vec2> mouse;
    Ref<Control> hovered;
};

}  // namespace engine
