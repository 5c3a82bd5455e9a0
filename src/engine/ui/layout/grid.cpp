/*
 * Works out how many columns and rows the children need, then either reports the size that they
 * take or places them. Measure and Arrange both count through Dimensions, and floating children
 * take no cell.
 */
#include "engine/ui/layout/grid.h"

#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/ui_layout.h"

namespace engine {

Vec2 Grid::Measure(float room) const {
    const Vec2 count = Dimensions(room - padding.Total().x);
    // There is one gap fewer than cells: three columns of 50 with spacing 10 take 3 * 60 - 10 =
    // 170.
    return count * (cell + spacing) - spacing + padding.Total();
}

void Grid::Arrange(std::span<ChildSlot> children) {
    const Rect area = padding.Inside(Bounds());
    const glm::ivec2 count = Dimensions(area.Size().x);
    // The extra spacing stands for the gap after the last cell: a width of 170 gives (170 + 10) /
    // 3 = 60, so cells of 50.
    Vec2 pitch = (area.Size() + spacing) / Vec2(count);
    if (cell.y > 0) pitch.y = cell.y + spacing.y;

    int index = 0;
    for (ChildSlot& child : children) {
        if (child.widget->floating) continue;
        const Vec2 place = Vec2(index % count.x, index / count.x) * pitch;
        const Vec2 size = pitch - spacing;
        const Vec2 corner{area.min.x + place.x, area.max.y - place.y - size.y};
        child.rect = {corner, corner + size};
        ++index;
    }
}

glm::ivec2 Grid::Dimensions(float width) const {
    int cells = 0;
    ForEachChildWidget(Object(), [&](const Widget& child) { cells += child.floating ? 0 : 1; });
    // An empty grid counts as one cell, so neither dimension is ever 0 as a divisor.
    cells = std::max(cells, 1);

    int across = columns;
    if (across <= 0) {
        across = std::isinf(width)
                     ? cells
                     : std::max(1, static_cast<int>((width + spacing.x) / (cell.x + spacing.x)));
    }
    // Rounds up: 7 cells in 3 columns need 9 / 3 = 3 rows.
    return {across, (cells + across - 1) / across};
}

void Grid::Load(SceneFields& fields) {
    fields.Read("columns", columns);
    fields.Read("cellWidth", cell.x);
    fields.Read("cellHeight", cell.y);
    fields.Read("spacing", spacing);
    fields.Read("padding", padding);
    if (columns <= 0 && cell.x <= 0) fields.Node().Fail("a Grid needs 'columns' or 'cellWidth'");
}

}  // namespace engine
