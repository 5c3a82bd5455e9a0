#pragma once

#include "engine/ui/ui_element.h"

namespace engine {

/// A widget that takes pointers, and shows hover, press and disabled through its emphasis. Positions are in
/// the window's pixels.
///
/// Fields: `interactable`.
class Control : public UiElement {
public:
    bool IsUsable() const { return interactable && IsRunning(); }
    /// A pointer is down on it, wherever that has moved since.
    bool IsHeld() const { return held; }
    /// False makes it mere decoration, which pointers pass through.
    virtual bool TakesPointers() const { return true; }

    /// Off, it is dimmed and ignores pointers, but still keeps them from what lies behind.
    bool interactable = true;

protected:
    void Load(SceneFields& fields) override;
    void OnEnable() override;
    void OnLateFrame() override;
    /// The emphasis that the widget moves towards.
    virtual Emphasis WantedEmphasis() const;

    /// A press ends with exactly one of release and cancel.
    virtual void OnPress(Vec2 /*pixel*/) {}
    /// `isDrag` once the pointer has left the place of a tap and this control has kept it.
    virtual void OnMove(Vec2 /*pixel*/, bool /*isDrag*/) {}
    virtual void OnRelease(Vec2 /*pixel*/, bool /*isInside*/) {}
    virtual void OnCancel() {}
    /// Whether it keeps, or takes from a control below it, a press that has moved this way.
    virtual bool WantsDrag(Vec2 /*travel*/) const { return false; }
    /// Whether it takes, at once, a press that is meant for a control below it.
    virtual bool InterceptsPress() const { return false; }
    /// False passes the wheel on to the controls above.
    virtual bool OnWheel(Vec2 /*notches*/) { return false; }

private:
    friend class PointerRouter;

    bool hovered = false;
    bool held = false;
    bool pointerInside = false;
};

}  // namespace engine
