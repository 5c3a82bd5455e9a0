/*
 * Flattens grids of skin points into charts measured in metres, then packs the charts into the top
 * half of a square picture. `Unroll` records a chart's size, `Pack` settles the scale and the
 * places, and `UvOf` combines them into picture coordinates.
 */
#include "art/cars/body/paint_atlas.h"

namespace art {
namespace {

constexpr float kGutter = 0.025f;  ///< Metres round each chart: some four texels.

}  // namespace

Skin PaintAtlas::Unroll(SkinGrid grid) {
    // Columns stay straight and parallel, so a chart cannot fold over itself.
    Vec2 size(0);
    for (std::size_t column = 0; column < grid.size(); ++column) {
        std::vector<SkinPoint>& points = grid[column];
        for (std::size_t row = 0; column > 0 && row < points.size(); ++row) {
            // The distance from the last column is averaged over the rows: gaps of 0.10 and 0.14 m
            // put this column 0.12 m further on.
            size.x += glm::distance(points[row].position, grid[column - 1][row].position) /
                      static_cast<float>(points.size());
        }
        float along = 0;
        for (std::size_t row = 0; row < points.size(); ++row) {
            if (row > 0) along += glm::distance(points[row].position, points[row - 1].position);
            points[row].uv = {size.x, along};
        }
        size.y = std::max(size.y, along);
    }
    charts.push_back({Vec2(0), size + 2 * kGutter});

    Skin skin = FacesOf(grid, {}, static_cast<int>(charts.size()) - 1);
    Join(faces, skin);
    return skin;
}

void PaintAtlas::Pack() {
    // Tries widths of 3, 3.06, 3.12 m and so on until all charts fit. A failed try may move charts
    // but keeps their sizes, so the next starts afresh.
    metresAcross = 3;
    while (!TryToPack()) metresAcross *= 1.02f;
}

bool PaintAtlas::TryToPack() {
    std::vector<engine::Rect*> largestFirst;
    for (engine::Rect& chart : charts) largestFirst.push_back(&chart);
    std::ranges::stable_sort(largestFirst, std::greater{},
                             [](auto* chart) { return chart->Size().x * chart->Size().y; });

    std::vector<engine::Rect> spaces{{Vec2(0), Vec2(metresAcross, metresAcross / 2)}};
    for (engine::Rect* chart : largestFirst) {
        const Vec2 size = chart->Size();
        const auto space = std::ranges::find_if(spaces, [&](const engine::Rect& free) {
            return free.Size().x >= size.x && free.Size().y >= size.y;
        });
        if (space == spaces.end()) return false;

        *chart = {space->min, space->min + size};
        // A 1 by 0.4 chart in a 3 by 1.5 space leaves 2 by 0.4 beside it and 3 by 1.1 beyond. The
        // strip beside goes first in the list, so it is tried first.
        const engine::Rect beside{{chart->max.x, chart->min.y}, {space->max.x, chart->max.y}};
        space->min.y = chart->max.y;
        spaces.insert(space, beside);
    }
    return true;
}

Vec2 PaintAtlas::UvOf(const SkinFace& face, const SkinPoint& point) const {
    return (charts[face.chart].min + kGutter + point.uv) / metresAcross;
}

}  // namespace art
