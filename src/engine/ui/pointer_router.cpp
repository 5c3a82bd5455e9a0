/*
 * Tracks one Press for each pointer that is down, and hands it from control to control as the
 * pointer moves. Begin picks the first holder, Move may pass the press to a control that wants the
 * drag, and End closes it with a release or a cancel. Give and TakeBack keep a control's `held`
 * flag in step with the press. Refresh runs apart from the events, to settle hovering and drop
 * holders that are no longer usable.
 */
#include "engine/ui/pointer_router.h"

#include <utility>

namespace engine {
namespace {

constexpr float kDragThreshold = 10;  ///< Units that a tap may wander.

/// The first control, from an object upwards, for which `accepts` holds.
template <class Accepts>
Control* FindUpwards(const SceneObject* object, const Accepts& accepts) {
    for (; object; object = object->Parent()) {
        const auto* widget = object->Get<Widget>();
        Control* control = widget ? widget->GetControl() : nullptr;
        if (control && accepts(*control)) return control;
    }
    return nullptr;
}

}  // namespace

void PointerRouter::Handle(const PointerEvent& event) {
    using Phase = PointerEvent::Phase;
    if (event.pointer == kMousePointer) {
        // A cancelled mouse has no known position, so the next Refresh clears the hover.
        mouse = event.phase == Phase::Cancel ? std::nullopt : std::optional(event.position);
    }

    switch (event.phase) {
        case Phase::Down: return Begin(event.pointer, event.position);
        case Phase::Up: return End(event.pointer, event.position);
        case Phase::Cancel: return End(event.pointer, std::nullopt);
        case Phase::Move:
            if (const auto press = presses.find(event.pointer); press != presses.end()) {
                Move(press->second, event.position);
            }
    }
}

void PointerRouter::Handle(const WheelEvent& event) const {
    const Widget* hit = layout.HitTest(event.position);
    // The test itself delivers the wheel: each usable control on the way up gets OnWheel until one
    // returns true.
    FindUpwards(hit ? &hit->Object() : nullptr,
                [&](Control& control) { return control.IsUsable() && control.OnWheel(event.notches); });
}

void PointerRouter::Refresh() {
    for (auto& [pointer, press] : presses) {
        if (press.holder && !press.holder->IsUsable()) TakeBack(press);
    }

    Control* under = mouse ? ControlAt(*mouse) : nullptr;
    if (const auto press = presses.find(kMousePointer); press != presses.end()) {
        // While the mouse is pressed, only the control that holds the press may look hovered.
        if (press->second.holder.Get() != under) under = nullptr;
    }
    if (hovered) hovered->hovered = false;
    hovered = under;
    if (hovered) hovered->hovered = true;
}

Control* PointerRouter::ControlAt(Vec2 pixel) const {
    const Widget* hit = layout.HitTest(pixel);
    return hit ? hit->GetControl() : nullptr;
}

void PointerRouter::Begin(PointerId pointer, Vec2 position) {
    End(pointer, std::nullopt);  // In case its release was lost.
    const Widget* hit = layout.HitTest(position);
    if (!hit) return;

    // The nearest usable control that intercepts presses comes before the one that was hit.
    // Without one, the hit widget's own control is taken, which may be disabled or absent.
    Control* control = FindUpwards(
        &hit->Object(), [](const Control& each) { return each.IsUsable() && each.InterceptsPress(); });
    if (!control) control = hit->GetControl();

    // The press is recorded even if nobody can hold it, so that Move can still offer its drag to a
    // control further up. That search starts at `target`, so controls below an interceptor are
    // passed over.
    Press& press =
        presses[pointer] = {.target = &(control ? control->Object() : hit->Object()), .origin = position};
    if (control && control->IsUsable() && !control->held) Give(press, *control, position);
}

void PointerRouter::Move(Press& press, Vec2 position) const {
    const Vec2 travel = position - press.origin;
    // The threshold is in units and the travel in pixels: at 2 pixels to the unit, a drag must
    // exceed 20 pixels.
    if (!press.isDrag && glm::length(travel) > kDragThreshold * Canvas::PixelsPerUnit(layout.WindowSize())) {
        Control* taker = FindUpwards(press.target.Get(), [&](const Control& control) {
            // The present holder counts as free, so it can claim the drag of its own press.
            const bool isFree = !control.held || &control == press.holder.Get();
            return isFree && control.IsUsable() && control.WantsDrag(travel);
        });
        // Unclaimed, it stays on offer: a thumb often sets off sideways before it turns along a list.
        press.isDrag = taker != nullptr;
        if (taker && taker != press.holder.Get()) {
            // The old holder gets OnCancel and not OnRelease, so its press does not end as a
            // completed one. The taker's press starts from the present position, not from the
            // origin.
            TakeBack(press);
            Give(press, *taker, position);
        }
    }

    if (!press.holder || !press.holder->IsUsable()) return;
    press.holder->pointerInside = ControlAt(position) == press.holder.Get();
    press.holder->OnMove(position, press.isDrag);
}

void PointerRouter::End(PointerId pointer, std::optional<Vec2> releasedAt) {
    // Taken out of the map before any callback runs. The node keeps the press alive until this
    // returns, and a pointer without a press ends here.
    auto node = presses.extract(pointer);
    if (!node) return;

    Press& press = node.mapped();
    if (!releasedAt || !press.holder || !press.holder->IsUsable()) return TakeBack(press);
    // Cleared before OnRelease, so the control is already free when its handler runs.
    press.holder->held = false;
    press.holder->OnRelease(*releasedAt, ControlAt(*releasedAt) == press.holder.Get());
}

void PointerRouter::Give(Press& press, Control& control, Vec2 position) {
    press.holder = &control;
    control.held = true;
    control.pointerInside = true;
    control.OnPress(position);
}

void PointerRouter::TakeBack(Press& press) {
    // The holder is emptied before OnCancel is called, so a second TakeBack does nothing.
    if (const Ref<Control> holder = std::exchange(press.holder, {})) {
        holder->held = false;
        holder->OnCancel();
    }
}

}  // namespace engine
