#pragma once

#include "engine/core/color.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/controls/scroller.h"

namespace engine {

/// A window onto one long child, moved by dragging or by the wheel. The child fills the view across, and
/// along it takes its preferred length, so it usually has a `fit`.
///
/// Fields: `content`, that child; `horizontal`; `barColor`, of the bar that shows the position.
class ScrollView final : public Control {
public:
    /// The nearest view that a widget lies in, or null.
    static ScrollView* Around(const Widget& widget);
    /// The outermost such view's widget, or the widget itself.
    static const Widget& OutermostAround(const Widget& widget);
    /// Scrolls every view around a widget just far enough to show it. Takes effect at the next layout.
    static void Reveal(const Widget& widget);

    /// Units from the top or the left end.
    float Offset() const { return scroller.Offset(); }

    void Arrange(std::span<ChildSlot> children) override;
    void DrawOver(DrawList& list) const override;

private:
    void Load(SceneFields& fields) override;
    void OnFrame() override { scroller.Advance(Time().frameSeconds); }
    Emphasis WantedEmphasis() const override { return {}; }
    void OnPress(Vec2 pixel) override { scroller.Grab(-Along(pixel)); }
    void OnMove(Vec2 pixel, bool isDrag) override;
    void OnRelease(Vec2 /*pixel*/, bool /*isInside*/) override { scroller.Release(); }
    void OnCancel() override { scroller.Release(); }
    bool WantsDrag(Vec2 travel) const override;
    bool InterceptsPress() const override { return scroller.IsFlying(); }
    bool OnWheel(Vec2 notches) override;

    int Axis() const { return horizontal ? 0 : 1; }
    /// How far a pixel lies from the view's top or left edge, in units.
    float Along(Vec2 pixel) const;

    Ref<Widget> content;
    bool horizontal = false;
    Color barColor = kTransparent;
    Scroller scroller;
};

}  // namespace engine
