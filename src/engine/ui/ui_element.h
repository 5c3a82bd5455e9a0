#pragma once

#include <span>

#include "engine/ui/widget.h"

namespace engine {

class DrawList;

/// A child widget and the rectangle that it is to get, in its parent's space.
struct ChildSlot {
    Widget* widget;
    Rect rect;
};

/// A component that gives its object's widget a look, a layout or a behaviour.
class UiElement : public Component {
public:
    using Companion = Widget;

    Widget& GetWidget() const;

    /// The size of its content, given a width to stay within.
    virtual Vec2 Measure(float /*room*/) const { return Vec2{0}; }
    /// Called when the widget has its rectangle. It may move the children from where their anchors put them.
    virtual void Arrange(std::span<ChildSlot> /*children*/) {}
    /// In the widget's own space; before the children are drawn, and after.
    virtual void Draw(DrawList& /*list*/) const {}
    virtual void DrawOver(DrawList& /*list*/) const {}

protected:
    const Rect& Bounds() const { return GetWidget().LocalRect(); }

private:
    void OnCreate() final { GetWidget().elements.emplace_back(this); }

    mutable Ref<Widget> widget;
};

}  // namespace engine
