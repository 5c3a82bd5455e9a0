#pragma once

#include <deque>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_element.h"

namespace engine {

/// Where every visible widget is, in drawing order. It is worked out afresh each frame, so nothing is ever
/// stale and no setter has to invalidate anything. Images, labels and icons that are drawn from what they
/// were drawn from last frame, in the same place, copy last frame's triangles instead of building them.
class UiLayout {
public:
    void Add(Canvas& canvas);
    void Remove(const Canvas& canvas);

    void Update(Vec2 windowSize);
    void Draw(DrawList& list) const;

    Vec2 WindowSize() const { return window; }
    bool IsVisible(const Widget& widget) const;
    /// The topmost widget at a pixel that takes pointers: one that blocks, or has a control.
    Widget* HitTest(Vec2 pixel) const;
    /// Whether a press on its centre would go to something other than it or a widget below it.
    bool IsCovered(const Widget& widget) const;
    /// Whether something unrelated that takes pointers is drawn over its centre. It need take none itself.
    bool IsBehindAnother(const Widget& widget) const;
    /// The controls of the visible widgets, from back to front.
    std::vector<Control*> Controls() const;

private:
    /// What a widget hands down to its children.
    struct Context {
        Rect rect;
        glm::mat3 toScreen;
        Rect clip;
        Color tint;
    };

    /// Each widget has two: one before its children and one after.
    struct Pass {
        Ref<Widget> widget;
        Rect clip;
        Color tint;
        bool isAfterChildren;
    };

    void PlaceChildren(const SceneObject& object, const Widget* parent, const Context& context,
                       std::size_t depth);
    void Place(const ChildSlot& slot, const Context& outer, std::size_t depth);

    std::vector<Ref<Canvas>> canvases;
    Vec2 window{0};
    std::vector<Pass> passes;
    std::deque<std::vector<ChildSlot>> slotsByDepth;  ///< Kept only to spare the allocations.
};

/// Calls `visit` with each widget directly below an object, looking through objects that have none.
template <class Visit>
void ForEachChildWidget(const SceneObject& object, const Visit& visit) {
    for (const SceneObject& child : object.Children()) {
        if (!child.IsActive()) continue;
        if (auto* widget = child.Get<Widget>()) {
            visit(*widget);
        } else if (!child.Get<Canvas>()) {
            ForEachChildWidget(child, visit);
        }
    }
}

}  // namespace engine
