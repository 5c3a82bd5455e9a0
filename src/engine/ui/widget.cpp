/*
 * Turns a widget's scene fields into anchors, pivot, position and size, and works out from them
 * the rectangle it takes inside a parent. Load settles the anchors and pivot before ApplyMargin,
 * which rewrites position and size in their terms. AnchoredIn combines that state with
 * PreferredSize, which measures the enabled elements once an axis fits its content.
 */
#include "engine/ui/widget.h"

#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/controls/control.h"

namespace engine {
namespace {

Rect AnchorsNamed(const DataNode& word) {
    const auto point = [](float x, float y) { return Rect{{x, y}, {x, y}}; };
    return Choose<Rect>(word, {{"top-left", point(0, 1)},
                               {"top", point(0.5f, 1)},
                               {"top-right", point(1, 1)},
                               {"left", point(0, 0.5f)},
                               {"centre", point(0.5f, 0.5f)},
                               {"right", point(1, 0.5f)},
                               {"bottom-left", point(0, 0)},
                               {"bottom", point(0.5f, 0)},
                               {"bottom-right", point(1, 0)},
                               {"stretch", {{0, 0}, {1, 1}}},
                               {"stretch-top", {{0, 1}, {1, 1}}},
                               {"stretch-middle", {{0, 0.5f}, {1, 0.5f}}},
                               {"stretch-bottom", {{0, 0}, {1, 0}}},
                               {"stretch-left", {{0, 0}, {0, 1}}},
                               {"stretch-centre", {{0.5f, 0}, {0.5f, 1}}},
                               {"stretch-right", {{1, 0}, {1, 1}}}});
}

}  // namespace

void Decode(const DataNode& node, Insets& out) {
    if (node.Is(DataNode::Kind::Text) || node.Items().size() == 2) {
        out.low = out.high = node.As<Vec2>();
    } else {
        const auto sides = node.As<Vec4>();
        // The list starts at the left and goes on to the top, while y points up, so low takes
        // items 0 and 3: [1, 2, 3, 4] gives low (1, 4) and high (3, 2).
        out = {.low = {sides[0], sides[3]}, .high = {sides[2], sides[1]}};
    }
}

Vec2 Widget::PreferredSize(float room) const {
    if (!fit.x && !fit.y) return size;

    const bool hasOwnWidth = !fit.x && size.x > 0;
    const float width = hasOwnWidth ? size.x : std::min(room, maxSize.x);
    Vec2 content = size;
    for (const Ref<UiElement>& element : elements) {
        if (element && element->IsEnabled()) content = glm::max(content, element->Measure(width));
    }
    // The mix picks per axis: a fitted one takes the content, which started at size and so only
    // maxSize can make smaller, and the other keeps size.
    return glm::mix(size, glm::min(content, maxSize), fit);
}

Rect Widget::AnchoredIn(const Rect& parent) const {
    const Rect span{parent.At(anchorMin), parent.At(anchorMax)};
    const Vec2 stretched = span.Size() + size;
    const Vec2 extent = glm::mix(stretched, PreferredSize(fit.x ? parent.Size().x : stretched.x), fit);
    // The pivot marks the same fraction of the span and of the widget. With both anchors at 100,
    // pivot 0.5, position 10 and extent 50, the widget runs from 85 to 135.
    const Vec2 corner = span.At(pivot) + position - extent * pivot;
    return {corner, corner + extent};
}

Control* Widget::GetControl() const {
    auto* control = Object().Get<Control>();
    return control && control->IsRunning() && control->TakesPointers() ? control : nullptr;
}

void Widget::Load(SceneFields& fields) {
    if (const DataNode* word = fields.Take("anchor")) {
        const Rect anchors = AnchorsNamed(*word);
        anchorMin = anchors.min;
        anchorMax = anchors.max;
        pivot = anchors.Centre();
    }
    // Read after the word, so that a single field can override one part of what it set.
    fields.Read("anchorMin", anchorMin);
    fields.Read("anchorMax", anchorMax);
    fields.Read("pivot", pivot);
    fields.Read("position", position);
    fields.Read("size", size);
    if (Insets margin; fields.Read("margin", margin)) ApplyMargin(margin);

    if (const DataNode* word = fields.Take("fit")) {
        fit = Choose<glm::bvec2>(*word, {{"none", {false, false}},
                                         {"width", {true, false}},
                                         {"height", {false, true}},
                                         {"both", {true, true}}});
    }
    fields.Read("maxSize", maxSize);
    fields.Read("flex", flex);
    fields.Read("floating", floating);
    fields.Read("opacity", opacity);
    fields.Read("clips", clips);
    fields.Read("blocks", blocks);
}

void Widget::ApplyMargin(const Insets& margin) {
    const glm::bvec2 isStretched = glm::notEqual(anchorMin, anchorMax);
    size = glm::mix(size, -margin.Total(), isStretched);
    // Margins of 10 left and 30 right with pivot 0.5 give size -40 and position -10; a parent 200
    // wide then holds the widget from 10 to 170.
    position = glm::mix(position, margin.low - margin.Total() * pivot, isStretched);
}

}  // namespace engine
