/*
 * Shows a part of one long child and moves it with a `Scroller`, which holds the offset and the
 * motion. Pointer and wheel input goes to the scroller, `OnFrame` advances it, and `Arrange` tells
 * it the range and places the child by its offset. Lengths are measured along one axis, from the
 * left or from the top.
 */
#include "engine/ui/controls/scroll_view.h"

#include "engine/render/draw_list.h"
#include "engine/scene/loading/scene_fields.h"

namespace engine {
namespace {

constexpr float kUnitsPerNotch = 96;
constexpr float kRevealMargin = 8;
constexpr float kBarThickness = 4;
constexpr float kShortestBar = 32;

}  // namespace

// The search starts at the parent, so a view never finds itself; the outward recursions below rely
// on that to end.
ScrollView* ScrollView::Around(const Widget& widget) {
    for (const SceneObject* above = widget.Object().Parent(); above; above = above->Parent()) {
        if (auto* view = above->Get<ScrollView>()) return view;
    }
    return nullptr;
}

const Widget& ScrollView::OutermostAround(const Widget& widget) {
    const ScrollView* view = Around(widget);
    return view ? OutermostAround(view->GetWidget()) : widget;
}

void ScrollView::Reveal(const Widget& widget) {
    ScrollView* view = Around(widget);
    if (!view) return;

    const float a = view->Along(widget.ToScreen(widget.LocalRect().min));
    // Either corner may come first, since `Along` runs downwards in a vertical view; hence the min
    // and max below.
    const float b = view->Along(widget.ToScreen(widget.LocalRect().max));
    const float before = std::min(a, b) - kRevealMargin;
    const float beyond = std::max(a, b) + kRevealMargin - view->Bounds().Size()[view->Axis()];
    // In a view 200 long, a widget from 180 to 230 gives 172 and 38, so it scrolls on by 38. One
    // that starts before the view gives a negative `before` and scrolls back. For a widget too
    // long to fit, `before` wins, which shows its start.
    view->scroller.JumpTo(view->Offset() + std::min(before, std::max(beyond, 0.0f)));
    // The views further out must then show this view itself.
    Reveal(view->GetWidget());
}

void ScrollView::Arrange(std::span<ChildSlot> children) {
    for (ChildSlot& child : children) {
        if (child.widget != content.Get()) continue;
        const Vec2 view = Bounds().Size();
        const float length =
            std::max(view[Axis()], content->PreferredSize(horizontal ? kUnbounded : view.x)[Axis()]);
        // Must come before `Offset` is read below, as a shorter range can pull the offset in.
        scroller.SetRange(length - view[Axis()]);

        child.rect = Bounds();
        if (horizontal) {
            child.rect.min.x -= Offset();
            child.rect.max.x = child.rect.min.x + length;
        } else {
            // Here y grows upwards, so a larger offset lifts the child: with the view's top at
            // 200, an offset of 50 puts the child's top at 250.
            child.rect.max.y += Offset();
            child.rect.min.y = child.rect.max.y - length;
        }
    }
}

void ScrollView::DrawOver(DrawList& list) const {
    // Also keeps the division by the range below from dividing by zero.
    if (scroller.Range() <= 0) return;
    const float view = Bounds().Size()[Axis()];
    // The bar is to the view as the view is to the content: a view of 200 with a range of 600
    // gives 50.
    const float length = std::max(kShortestBar, view * view / (view + scroller.Range()));
    // Clamped, so the bar stops at the ends while the content is pulled past them.
    const float start = (view - length) * Clamp01(Offset() / scroller.Range());

    const Vec2 size = horizontal ? Vec2(length, kBarThickness) : Vec2(kBarThickness, length);
    const Vec2 corner =
        horizontal ? Bounds().min + Vec2(start, 0) : Bounds().max - Vec2(kBarThickness, start + length);
    list.Fill({{corner, corner + size}, kBarThickness / 2}, barColor);
}

void ScrollView::Load(SceneFields& fields) {
    Control::Load(fields);
    fields.RequireLink("content", content);
    fields.Read("horizontal", horizontal);
    fields.Read("barColor", barColor);
    GetWidget().clips = true;
}

void ScrollView::OnMove(Vec2 pixel, bool /*isDrag*/) {
    // Negated because the content follows the finger: moving towards the start raises the offset.
    if (scroller.Range() > 0) scroller.DragTo(-Along(pixel));
}

bool ScrollView::WantsDrag(Vec2 travel) const {
    return scroller.Range() > 0 && std::abs(travel[Axis()]) > std::abs(travel[1 - Axis()]);
}

bool ScrollView::OnWheel(Vec2 notches) {
    // Most mice have only the one wheel, so it turns a row of cards too.
    scroller.Nudge(((horizontal ? notches.x : 0) - notches.y) * kUnitsPerNotch);
    // A view with something to scroll keeps the wheel even at its ends, so an outer view does not
    // start to move.
    return scroller.Range() > 0;
}

float ScrollView::Along(Vec2 pixel) const {
    const Vec2 point = GetWidget().FromScreen(pixel);
    return horizontal ? point.x - Bounds().min.x : Bounds().max.y - point.y;
}

}  // namespace engine
