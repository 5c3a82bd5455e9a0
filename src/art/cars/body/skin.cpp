/*
 * Builds faces from grids of points, cuts them with stencils and measures the result. Cutting
 * works on each point's `key`, its place in the stencil's plane, so the keys must be set for that
 * stencil before the skin is copied, cut or searched for cut edges. New points blend all the
 * values of their neighbours, and pieces keep their face's coat and chart, so they still find
 * their place in the atlas.
 */
#include "art/cars/body/skin.h"

#include <glm/gtx/intersect.hpp>

namespace art {
namespace {

using engine::Direction;
using Points = std::vector<SkinPoint>;

// Points this close to an edge count as on it and belong to both sides, which avoids tiny slivers
// when a cut runs through an existing corner.
constexpr float kOnEdge = 2e-5f;

// Normals are blended without being brought back to unit length.
SkinPoint Between(const SkinPoint& a, const SkinPoint& b, float t) {
    return {
        glm::mix(a.position, b.position, t), glm::mix(a.normal, b.normal, t), glm::mix(a.rest, b.rest, t),
        glm::mix(a.key, b.key, t),           glm::mix(a.uv, b.uv, t),         glm::mix(a.shade, b.shade, t)};
}

/// The part of a face behind the edge (`side` 1) or beyond it (-1); empty when it has no area.
Points Clip(const Points& points, const Stencil::Edge& edge, float side) {
    Points kept;
    // Set once a point lies clearly on the kept side. Without it, a face that merely touches the
    // edge would come back as a line of points.
    bool hasArea = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SkinPoint& next = points[(i + 1) % points.size()];
        const float here = side * edge.DistanceTo(points[i].key);
        const float there = side * edge.DistanceTo(next.key);
        hasArea = hasArea || here < -kOnEdge;
        if (here <= kOnEdge) kept.push_back(points[i]);
        if (std::min(here, there) < -kOnEdge && std::max(here, there) > kOnEdge) {
            // With distances of -0.03 and 0.01 the new point lies at -0.03 / -0.04 = 0.75 of the
            // way. Both ends must be clear of the edge, so the divisor is never near zero.
            kept.push_back(Between(points[i], next, here / (here - there)));
        }
    }
    return hasArea ? kept : Points{};
}

// What remains is behind every edge at once, so a stencil has to be convex. Faces wholly beyond
// one edge are rejected before any points are copied.
Points Within(const Points& points, const Stencil& stencil) {
    const auto isBeyond = [&](const Stencil::Edge& edge) {
        return std::ranges::all_of(points,
                                   [&](const SkinPoint& p) { return edge.DistanceTo(p.key) > -kOnEdge; });
    };
    if (std::ranges::any_of(stencil.edges, isBeyond)) return {};

    Points inside = points;
    for (const Stencil::Edge& edge : stencil.edges) inside = Clip(inside, edge, 1);
    return inside;
}

// `Clip` keeps points up to one tolerance past an edge, so the test allows twice that to leave
// room for rounding.
bool IsOn(const Stencil::Edge& edge, const SkinPoint& point) {
    return std::abs(edge.DistanceTo(point.key)) <= 2 * kOnEdge;
}

}  // namespace

void SmoothNormals(SkinGrid& grid, Vec3 outward) {
    const int columns = static_cast<int>(grid.size());
    const int rows = static_cast<int>(grid.front().size());
    const auto across = [&](int column, int row) {
        // The nearer neighbour counts for more, which keeps a broad panel flat beside a tight bend.
        const auto step = [&](int right, int up) {
            // At the rim the clamped neighbour is the point itself and its step is zero, which
            // leaves a one-sided difference. The small term below keeps that from dividing by
            // zero.
            const Vec3 to =
                grid[std::clamp(column + right, 0, columns - 1)][std::clamp(row + up, 0, rows - 1)].position -
                grid[column][row].position;
            return to / (glm::dot(to, to) + 1e-6f);
        };
        return glm::cross(step(1, 0) - step(-1, 0), step(0, 1) - step(0, -1));
    };
    // The sign is chosen once, at the middle of the grid, so that normals stay consistent where
    // the surface curves away from `outward`.
    const float side = glm::dot(across(columns / 2, rows / 2), outward) < 0 ? -1 : 1;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) grid[column][row].normal = Direction(side * across(column, row));
    }
}

// Four columns of three rows make 3 x 2 = 6 faces, and a single column or row makes none.
Skin FacesOf(const SkinGrid& grid, const Coat& coat, int chart) {
    Skin skin;
    for (std::size_t column = 1; column < grid.size(); ++column) {
        const Points& left = grid[column - 1];
        const Points& right = grid[column];
        for (std::size_t row = 1; row < left.size(); ++row) {
            skin.push_back({{left[row - 1], right[row - 1], right[row], left[row]}, coat, chart});
        }
    }
    return skin;
}

Skin CopyWithin(const Skin& skin, const Stencil& stencil) {
    Skin piece;
    for (const SkinFace& face : skin) {
        Points inside = Within(face.points, stencil);
        if (!inside.empty()) piece.push_back({std::move(inside), face.coat, face.chart});
    }
    return piece;
}

// Removes the stencil's area from the skin and returns it. Each edge in turn slices an offcut from
// what is left of a face, so the offcuts do not overlap: a square hole inside a face leaves four,
// one at its corner two.
Skin CutOut(Skin& skin, const Stencil& stencil) {
    Skin piece;
    Skin offcuts;
    for (SkinFace& face : skin) {
        Points inside = Within(face.points, stencil);
        if (inside.empty()) continue;
        for (const Stencil::Edge& edge : stencil.edges) {
            // An edge that does not touch the hole would only make more pieces.
            if (std::ranges::none_of(inside, [&](const SkinPoint& p) { return IsOn(edge, p); })) continue;
            Points beyond = Clip(face.points, edge, -1);
            if (!beyond.empty()) offcuts.push_back({std::move(beyond), face.coat, face.chart});
            face.points = Clip(face.points, edge, 1);
        }
        // What is left now is the hole itself, already held in `inside`. Emptying the face marks
        // it for removal after the loop.
        face.points.clear();
        piece.push_back({std::move(inside), face.coat, face.chart});
    }
    std::erase_if(skin, [](const SkinFace& face) { return face.points.empty(); });
    // Offcuts join only here, because growing the skin inside the loop would invalidate the face
    // being cut.
    Join(skin, std::move(offcuts));
    return piece;
}

// Finds the rim of a cut piece. Both ends must lie on the same stencil edge, so seams between
// neighbouring faces inside the piece are passed over.
std::vector<std::array<SkinPoint, 2>> CutEdges(const Skin& piece, const Stencil& stencil) {
    std::vector<std::array<SkinPoint, 2>> edges;
    for (const SkinFace& face : piece) {
        for (std::size_t i = 0; i < face.points.size(); ++i) {
            const SkinPoint& from = face.points[i];
            const SkinPoint& to = face.points[(i + 1) % face.points.size()];
            const auto holdsBoth = [&](const Stencil::Edge& edge) {
                return IsOn(edge, from) && IsOn(edge, to);
            };
            if (std::ranges::any_of(stencil.edges, holdsBoth)) edges.push_back({from, to});
        }
    }
    return edges;
}

Skin Coated(Skin skin, const Coat& coat) {
    for (SkinFace& face : skin) face.coat = coat;
    return skin;
}

// `more` is taken by value: a caller that still needs its skin passes a copy, and one that does
// not can move it in.
void Join(Skin& skin, Skin more) {
    skin.insert(skin.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

SkinPoint MiddleOf(const Skin& skin) {
    SkinPoint middle;
    float total = 0;
    for (const SkinFace& face : skin) {
        const Points& p = face.points;
        for (std::size_t i = 2; i < p.size(); ++i) {
            const float area =
                glm::length(glm::cross(p[i - 1].position - p[0].position, p[i].position - p[0].position));
            // Areas here are double the true ones, which cancels in the ratio. After areas of 1
            // and 3, the second triangle weighs 3 / 4 in the running mean.
            total += area;
            // Skips triangles without area, since a leading one would give 0 / 0.
            if (area > 0)
                middle =
                    Between(middle, Between(p[0], Between(p[i - 1], p[i], 0.5f), 2.0f / 3), area / total);
        }
    }
    middle.normal = Direction(middle.normal);
    return middle;
}

std::optional<SkinPoint> FirstHit(const Skin& skin, Vec3 through, Vec3 direction) {
    constexpr float kFarAway = 8;
    // Starting well back lets the ray meet surfaces that lie in front of `through`, up to eight
    // lengths of `direction` away.
    const Vec3 origin = through - direction * kFarAway;
    std::optional<SkinPoint> hit;
    float nearest = std::numeric_limits<float>::max();
    for (const SkinFace& face : skin) {
        const Points& p = face.points;
        for (std::size_t i = 2; i < p.size(); ++i) {
            Vec2 weights(0);
            float distance = 0;
            if (!glm::intersectRayTriangle(origin, direction, p[0].position, p[i - 1].position, p[i].position,
                                           weights, distance) ||
                distance >= nearest) {
                continue;
            }
            nearest = distance;
            const float outer = weights.x + weights.y;
            // Rebuilds the hit from its weights: 0.3 and 0.1 go a quarter of the way along the far
            // side, then 0.4 of the way out from the first corner. A hit on that corner has no far
            // part to divide by.
            hit = Between(p[0], Between(p[i - 1], p[i], outer > 0 ? weights.y / outer : 0), outer);
        }
    }
    return hit;
}

}  // namespace art
