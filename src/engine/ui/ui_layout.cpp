/*
 * Walks the canvases each frame, computes every widget's rectangle and transform, and records the
 * visible ones as a flat list of passes. PlaceChildren and Place call each other down the tree,
 * handing on the transform, clip and tint. Drawing reads the list forwards and hit testing reads
 * it backwards, so what is drawn last is hit first. Both see the state of the last Update, and
 * therefore check again for widgets that have since gone.
 */
#include "engine/ui/ui_layout.h"

#include <glm/gtx/matrix_transform_2d.hpp>

#include <algorithm>
#include <ranges>

#include "engine/render/draw_list.h"

namespace engine {
namespace {

constexpr float kInvisible = 1.0f / 512;
constexpr float kDisabledOpacity = 0.4f;
constexpr float kPressInset = 3;  ///< Units by which the longer side of a pressed control draws in.

glm::mat3 ToParent(const Widget& widget, Vec2 pivotInParent) {
    const Transform& local = widget.Object().local;
    const Vec2 size = widget.LocalRect().Size();
    // A fully pressed control 120 long is scaled by 1 - 6 / 120 = 0.95, which draws in 3 units at
    // each end. The floor of 48 keeps small controls from shrinking below 0.875 and avoids
    // dividing by 0.
    const float pressed = 1 - widget.emphasis.press * 2 * kPressInset / std::max({size.x, size.y, 48.0f});
    const Vec2 centre = widget.LocalRect().Centre();

    glm::mat3 matrix = glm::translate(glm::mat3(1), pivotInParent + widget.offset);
    if (local.rotation.z != 0) matrix = glm::rotate(matrix, glm::roll(local.rotation));
    matrix = glm::scale(matrix, Vec2(local.scale));
    // The shift by `centre * (1 - pressed)` holds the centre still: without it the control would
    // shrink towards its pivot.
    return glm::scale(glm::translate(matrix, centre * (1 - pressed)), Vec2(pressed));
}

Rect ScreenBounds(const Widget& widget) {
    const Vec2 a = widget.ToScreen(widget.LocalRect().min);
    const Vec2 b = widget.ToScreen(widget.LocalRect().max);
    return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace

void UiLayout::Add(Canvas& canvas) {
    const auto order = [](const Ref<Canvas>& each) { return each->Order(); };
    // upper_bound puts a canvas after those of equal order, so the one added later is drawn on
    // top.
    canvases.emplace(std::ranges::upper_bound(canvases, canvas.Order(), {}, order), &canvas);
}

void UiLayout::Remove(const Canvas& canvas) {
    std::erase_if(canvases, [&](const Ref<Canvas>& each) { return each.Get() == &canvas; });
}

void UiLayout::Update(Vec2 windowSize) {
    window = glm::max(windowSize, Vec2(1));
    const float scale = Canvas::PixelsPerUnit(window);
    // The root rectangle is in units, while the clip is in pixels, as are all clips handed down.
    const Context screen{
        {{0, 0}, window / scale}, glm::scale(glm::mat3(1), Vec2(scale)), {{0, 0}, window}, kWhite};

    passes.clear();
    for (const Ref<Canvas>& canvas : canvases) PlaceChildren(canvas->Object(), nullptr, screen, 0);
}

void UiLayout::PlaceChildren(const SceneObject& object, const Widget* parent, const Context& context,
                             std::size_t depth) {
    // Each depth needs its own buffer, because the loop at the end still reads this one while the
    // recursion fills deeper ones. Growing a deque at its end leaves `slots` valid, which a vector
    // would not.
    if (slotsByDepth.size() <= depth) slotsByDepth.emplace_back();
    std::vector<ChildSlot>& slots = slotsByDepth[depth];
    slots.clear();
    ForEachChildWidget(object, [&](Widget& child) {
        slots.push_back({&child, child.AnchoredIn(context.rect)});
    });

    if (parent) {
        for (const Ref<UiElement>& element : parent->elements) {
            // The slots already hold the anchored rectangles, so an element may change some and
            // leave the others. A later element sees what an earlier one has set.
            if (element && element->IsRunning()) element->Arrange(slots);
        }
    }
    for (const ChildSlot& slot : slots) Place(slot, context, depth + 1);
}

void UiLayout::Place(const ChildSlot& slot, const Context& outer, std::size_t depth) {
    Widget& widget = *slot.widget;
    const Vec2 size = glm::max(slot.rect.Size(), Vec2(0));
    // The pivot is the origin of the widget's space: a size of 100 by 40 with its pivot in the
    // middle runs from (-50, -20) to (50, 20).
    widget.rect = {-size * widget.pivot, size * (1.0f - widget.pivot)};
    widget.toScreen = outer.toScreen * ToParent(widget, slot.rect.At(widget.pivot));

    Color tint = outer.tint;
    tint.a *= Clamp01(widget.opacity) * std::lerp(1.0f, kDisabledOpacity, widget.emphasis.disabled);
    // Leaving here records no pass for the widget or anything below it, so none of them is drawn
    // or hit. A transform with almost no area could not be inverted for hit tests either.
    if (tint.a < kInvisible || std::abs(glm::determinant(widget.toScreen)) < 1e-6f) return;

    const Rect innerClip = widget.clips ? outer.clip.Intersection(ScreenBounds(widget)) : outer.clip;
    // The widget's own passes keep the outer clip; its `clips` setting limits only its children.
    passes.push_back({&widget, outer.clip, tint, false});
    PlaceChildren(widget.Object(), &widget, {widget.rect, widget.toScreen, innerClip, tint}, depth);
    passes.push_back({&widget, outer.clip, tint, true});
}

void UiLayout::Draw(DrawList& list) const {
    for (const Pass& pass : passes) {
        if (!pass.widget || pass.widget->elements.empty()) continue;
        list.SetState({pass.widget->toScreen, pass.tint, pass.clip});
        for (const Ref<UiElement>& element : pass.widget->elements) {
            if (!element || !element->IsRunning()) continue;
            pass.isAfterChildren ? element->DrawOver(list) : element->Draw(list);
        }
    }
}

bool UiLayout::IsVisible(const Widget& widget) const {
    return widget.Object().IsActive() &&
           std::ranges::any_of(passes, [&](const Pass& pass) { return pass.widget.Get() == &widget; });
}

// The passes after children are skipped, so a parent is tried only after everything inside it. The
// clip is tested in pixels and the rectangle in the widget's own space, which allows for rotation
// and scale.
Widget* UiLayout::HitTest(Vec2 pixel) const {
    for (const Pass& pass : passes | std::views::reverse) {
        Widget* widget = pass.widget.Get();
        if (pass.isAfterChildren || !widget || !widget->Object().IsActive()) continue;
        if (!pass.clip.Contains(pixel) || !widget->rect.Contains(widget->FromScreen(pixel))) continue;
        if (widget->blocks || widget->GetControl()) return widget;
    }
    return nullptr;
}

bool UiLayout::IsCovered(const Widget& widget) const {
    const Widget* hit = HitTest(widget.ScreenCentre());
    // Hitting nothing counts as covered, for example when the centre is clipped away.
    return !hit || !hit->Object().IsWithin(widget.Object());
}

bool UiLayout::IsBehindAnother(const Widget& widget) const {
    const Widget* hit = HitTest(widget.ScreenCentre());
    if (!hit || hit->Object().IsWithin(widget.Object())) return false;

    const auto firstPass = [this](const Widget* wanted) {
        return std::ranges::find(passes, wanted, [](const Pass& pass) { return pass.widget.Get(); });
    };
    // An ancestor begins before the widget, so one that blocks does not count as in front. A
    // widget without passes is found at the end, which gives false.
    return firstPass(hit) > firstPass(&widget);
}

std::vector<Control*> UiLayout::Controls() const {
    std::vector<Control*> controls;
    for (const Pass& pass : passes) {
        // Skipping the second pass lists each control once.
        if (pass.isAfterChildren || !pass.widget) continue;
        if (Control* control = pass.widget->GetControl()) controls.push_back(control);
    }
    return controls;
}

}  // namespace engine
