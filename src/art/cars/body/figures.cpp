/*
 * Turns a figure into stencils: one disc, a run of strokes or one polygon for each copy, and none
 * for a figure without points. Points are shifted to their copy before `place` sees them, so the
 * step is in the figure's own units, while a polygon's radius applies after placing.
 */
#include "art/cars/body/figures.h"

namespace art {
namespace {

constexpr float kPastCentre = -0.1f;

Stencil RoundedPolygon(const std::vector<Vec2>& corners, float radius) {
    std::vector<Vec2> outline;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // A corner on the centre line stays sharp, because rounding it would leave a notch where
        // the shape meets its reflection.
        if (corners[i].x == 0 || radius == 0) {
            outline.push_back(corners[i]);
            continue;
        }
        const Vec2 before = corners[(i + corners.size() - 1) % corners.size()];
        const auto bend = RoundedCorner(before, corners[i], corners[(i + 1) % corners.size()], radius,
                                        radius > 0.035f ? 4 : 2);
        outline.insert(outline.end(), bend.begin(), bend.end());
    }
    Stencil stencil = Stencil::Around(outline);
    // A side on the centre line moves 0.1 past it, so that points on the centre line no longer
    // count as lying on a cut edge.
    for (Stencil::Edge& edge : stencil.edges) {
        if (edge.outward.y == 0 && edge.offset == 0) edge.offset = -kPastCentre;
    }
    return stencil;
}

}  // namespace

std::vector<Stencil> StencilsOf(const BodyFigure& figure, const std::function<Vec2(Vec2)>& place,
                                float discScale) {
    std::vector<Stencil> stencils;
    for (int copy = 0; copy < figure.copies; ++copy) {
        std::vector<Vec2> points;
        for (const Vec2& point : figure.points)
            points.push_back(place(point + figure.step * static_cast<float>(copy)));

        if (points.size() == 1) {
            stencils.push_back(Stencil::Disc(points[0], figure.radius * discScale));
        } else if (figure.lineWidth > 0) {
            for (std::size_t i = 1; i < points.size(); ++i)
                stencils.push_back(Stencil::Stroke(points[i - 1], points[i], figure.lineWidth));
        } else if (!points.empty()) {
            stencils.push_back(RoundedPolygon(points, figure.radius));
        }
    }
    return stencils;
}

}  // namespace art
