/*
 * Places children one after another along `axis`, with `1 - axis` as the direction across.
 * SumLengths first adds up what they would like, and SizeOf then settles each child's size by
 * sharing out the spare length or the shortage. Measure and Arrange use the same two steps, so the
 * size reported matches the later placement when the room is the same.
 */
#include "engine/ui/layout/stack.h"

#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/ui_layout.h"

namespace engine {

/// The children's preferred lengths along the line.
struct Stack::Lengths {
    float total = 0;     ///< With the spacing.
    float yielding = 0;  ///< Of those that fit their content.
    float flex = 0;
};

Vec2 Stack::Measure(float room) const {
    const Vec2 inner{room - padding.Total().x, kUnbounded};
    const Lengths lengths = SumLengths(inner.x);

    Vec2 size{0};
    size[axis] = std::min(lengths.total, inner[axis]);
    Vec2 given = inner;
    // With no limit on the length, the room is taken to be the total. The spare length is then 0,
    // and a `flex` child keeps its preferred length instead of growing to infinity.
    if (std::isinf(given[axis])) given[axis] = lengths.total;
    ForEachChildWidget(Object(), [&](const Widget& child) {
        if (!child.floating)
            size[1 - axis] = std::max(size[1 - axis], SizeOf(child, lengths, given)[1 - axis]);
    });
    return size + padding.Total();
}

void Stack::Arrange(std::span<ChildSlot> children) {
    const Rect area = padding.Inside(Bounds());
    const Vec2 room = area.Size();
    const Lengths lengths = SumLengths(room.x);
    const int across = 1 - axis;

    // Counted from the top left corner.
    Vec2 place{0};
    // Children with `flex` use up the spare length, which leaves none to justify. Otherwise a
    // total of 200 in a room of 300, centred, starts at 50; an overfull line starts at 0.
    place[axis] = lengths.flex > 0 ? 0 : std::max(0.0f, room[axis] - lengths.total) * justify;
    for (ChildSlot& child : children) {
        if (child.widget->floating) continue;
        Vec2 size = SizeOf(*child.widget, lengths, room);
        if (!align) size[across] = room[across];
        place[across] = (room[across] - size[across]) * align.value_or(0);

        // `place` counts downwards but y runs upwards, so the lower left corner lies a whole
        // height further down.
        const Vec2 corner{area.min.x + place.x, area.max.y - place.y - size.y};
        child.rect = {corner, corner + size};
        place[axis] += size[axis] + spacing;
    }
}

Stack::Lengths Stack::SumLengths(float room) const {
    Lengths lengths;
    int count = 0;
    ForEachChildWidget(Object(), [&](const Widget& child) {
        if (child.floating) return;
        // Measured under the same width as in SizeOf; if the two differed, the shares there would
        // not add up to the room.
        const float length = child.PreferredSize(axis == 0 ? kUnbounded : room)[axis];
        lengths.total += length + (count++ > 0 ? spacing : 0);
        lengths.yielding += child.fit[axis] ? length : 0;
        lengths.flex += child.flex;
    });
    return lengths;
}

// Spare length is split by `flex`: 60 between children of 1 and 2 adds 20 and 40. A shortage
// scales the yielding children alike: 60 too much with 120 yielding halves them, so 80 and 40
// become 40 and 20.
Vec2 Stack::SizeOf(const Widget& child, const Lengths& lengths, Vec2 room) const {
    const Vec2 preferred = child.PreferredSize(axis == 0 ? kUnbounded : room.x);
    const float spare = room[axis] - lengths.total;

    float length = preferred[axis];
    if (spare > 0 && child.flex > 0) length += spare * child.flex / lengths.flex;
    // A positive `length` was also counted in `yielding`, so the divisor is not 0. If the shortage
    // exceeds what can yield, these children shrink to 0 and the line still overflows.
    if (spare < 0 && child.fit[axis] && length > 0) length *= std::max(0.0f, 1 + spare / lengths.yielding);

    if (axis == 1) return {child.fit.x ? std::min(preferred.x, room.x) : preferred.x, length};
    // Text is as tall as it becomes in the width that it gets.
    return {length, child.PreferredSize(length).y};
}

void Stack::Load(SceneFields& fields) {
    fields.Read("spacing", spacing);
    fields.Read("padding", padding);
    if (const DataNode* word = fields.Take("justify")) {
        justify = Choose<float>(*word, {{"start", 0.0f}, {"centre", 0.5f}, {"end", 1.0f}});
    }
    if (const DataNode* word = fields.Take("align")) {
        align = Choose<std::optional<float>>(
            *word, {{"start", 0.0f}, {"centre", 0.5f}, {"end", 1.0f}, {"stretch", std::nullopt}});
    }
}

}  // namespace engine
