/*
 * Builds shapes by sampling points and joining them into triangles in one shared mesh. Each shape
 * hands its vertices to Add, which grows the per-vertex arrays together, and its index triples to
 * Triangle, which drops slivers and picks the winding. Triangle reads positions and normals back
 * from the mesh, so corners must be added before they are joined. Blob, Lathe and Sheet go through
 * Grid, while a Box is a Prism and a Prism is a set of Polygons.
 */
#include "art/geometry/mesh_builder.h"

#include <array>
#include <numeric>

namespace art {
namespace {

using engine::Direction;
using engine::kPi;

// `points` must not be empty, or this divides by zero.
Vec3 Centroid(std::span<const Vec3> points) {
    return std::accumulate(points.begin(), points.end(), Vec3(0)) / static_cast<float>(points.size());
}

float Turn(int step, int steps) { return 2 * kPi * static_cast<float>(step) / static_cast<float>(steps); }

// A negative number to a fractional power is NaN, so the power works on the size and the sign is
// put back: -0.25 to the power 0.5 gives -0.5.
Vec3 SignedPower(Vec3 v, float exponent) { return glm::sign(v) * glm::pow(glm::abs(v), Vec3(exponent)); }

// Only an empty list gets the fallback; any other must reach `index`, which is not checked.
template <class T>
T ElementOr(const std::vector<T>& list, std::size_t index, T fallback) {
    return list.empty() ? fallback : list[index];
}

}  // namespace

std::uint32_t MeshBuilder::Add(const Vertex& vertex) {
    mesh.positions.push_back(vertex.position);
    mesh.normals.push_back(vertex.normal);
    mesh.uvs.push_back(vertex.uv);
    mesh.colors.push_back(vertex.finish.color);
    mesh.surfaces.push_back(vertex.finish.surface);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 front =
        glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    // The squared length of `front` is four times the squared area, so corners that coincide or
    // lie in a line end here.
    if (glm::dot(front, front) < 1e-16f) return;
    if (glm::dot(front, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void MeshBuilder::Grid(int columns, int rows, const std::function<Vertex(int, int)>& vertexAt) {
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const std::uint32_t corner = Add(vertexAt(column, row));
            if (column == 0 || row == 0) continue;
            // Vertices are numbered column by column, so `corner - 1` is the row before and
            // `corner - rows` the column before. With 3 rows in an empty mesh, corner 4 joins (0,
            // 1, 4) and (0, 4, 3).
            Triangle(corner - rows - 1, corner - rows, corner);
            Triangle(corner - rows - 1, corner, corner - 1);
        }
    }
}

void MeshBuilder::Sheet(int columns, int rows, const std::function<Vec3(int, int)>& pointAt, Vec3 outward,
                        const Finish& finish) {
    std::vector<Vec3> points;
    for (int i = 0; i < columns * rows; ++i) points.push_back(pointAt(i / rows, i % rows));
    const auto at = [&](int column, int row) {
        // Clamping makes the slopes one-sided at the edges. Both counts must be at least 2, or
        // `uv` below divides by zero.
        return points[std::clamp(column, 0, columns - 1) * rows + std::clamp(row, 0, rows - 1)];
    };
    const auto across = [&](int column, int row) {
        return glm::cross(at(column + 1, row) - at(column - 1, row),
                          at(column, row + 1) - at(column, row - 1));
    };

    // One test at the middle settles the sign for the whole sheet, so normals stay consistent
    // where it curves away from `outward`.
    const float side = glm::dot(across(columns / 2, rows / 2), outward) < 0 ? -1 : 1;
    Grid(columns, rows, [&](int column, int row) {
        const Vec2 uv = Vec2(column, row) / Vec2(columns - 1, rows - 1);
        return Vertex{at(column, row), Direction(side * across(column, row), Direction(outward)), uv, finish};
    });
}

void MeshBuilder::Polygon(std::span<const Vec3> corners, Vec3 outward, const Finish& finish) {
    Vec3 area(0);
    for (std::size_t i = 2; i < corners.size(); ++i)
        area += glm::cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    const Vec3 normal = Direction(glm::dot(area, outward) < 0 ? -area : area);

    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vec3& corner : corners) {
        const std::uint32_t added = Add({corner, normal, {}, finish});
        // A fan from the first corner, which covers the polygon exactly only if it is convex.
        if (added >= first + 2) Triangle(first, added - 1, added);
    }
}

void MeshBuilder::Prism(std::span<const Vec3> base, std::span<const Vec3> top, const Finish& finish) {
    const Vec3 centre = (Centroid(base) + Centroid(top)) / 2.0f;
    const auto face = [&](std::span<const Vec3> corners) {
        Polygon(corners, Centroid(corners) - centre, finish);
    };
    face(base);
    face(top);
    for (std::size_t i = 0; i < base.size(); ++i) {
        const std::size_t next = (i + 1) % base.size();
        // The corners go round the quad, so `base[i]` and `top[i]` must belong to the same edge.
        // Each face adds its own vertices, which keeps the shading flat.
        face(std::array{base[i], base[next], top[next], top[i]});
    }
}

void MeshBuilder::Box(Vec3 centre, Vec3 size, const Finish& finish) {
    const auto level = [&](float y) {
        const auto corner = [&](float x, float z) { return centre + size * Vec3(x, y, z) / 2.0f; };
        return std::array{corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
    };
    Prism(level(-1), level(1), finish);
}

void MeshBuilder::Blob(Vec3 centre, Vec3 size, float roundness, const Finish& finish, int sides) {
    // With 10 sides there are 6 rings, and `down` runs from 0 to pi in twelfths of a turn. The
    // extra column repeats the first to close the seam.
    const int rings = sides / 2 + 1;
    Grid(sides + 1, rings + 1, [&](int side, int ring) {
        const float around = Turn(side, sides);
        const float down = Turn(ring, 2 * rings);
        const Vec3 ball(std::cos(around) * std::sin(down), std::sin(around) * std::sin(down), std::cos(down));
        return Vertex{centre + size / 2.0f * SignedPower(ball, roundness),
                      Direction(SignedPower(ball, 2 - roundness) / size),
                      {},
                      finish};
    });
}

void MeshBuilder::Lathe(std::span<const Vec2> profile, int sides, const Finish& finish) {
    const int last = static_cast<int>(profile.size()) - 1;
    Grid(sides + 1, last + 1, [&](int side, int row) {
        const Vec2 radial(std::cos(Turn(side, sides)), std::sin(Turn(side, sides)));
        // Where a point is repeated, each copy sees only the segment on its own side, so the two
        // normals differ and the edge is sharp.
        const Vec2 along = profile[std::min(row + 1, last)] - profile[std::max(row - 1, 0)];
        return Vertex{Vec3(radial * profile[row].x, profile[row].y),
                      Direction(Vec3(radial * along.y, -along.x)),
                      {},
                      finish};
    });
}

void MeshBuilder::Append(const MeshData& other, const Mat4& transform) {
    // The inverse transpose keeps normals perpendicular under uneven scaling; `transform` must be
    // invertible.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(transform)));
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        Add({transform * engine::Vec4(other.positions[i], 1),
             Direction(forNormals * ElementOr(other.normals, i, engine::kUp)),
             ElementOr(other.uvs, i, {}),
             {ElementOr(other.colors, i, {}), ElementOr(other.surfaces, i, {})}});
    }
    // Going through Triangle picks the winding afresh from the transformed normals, which is what
    // lets a mirrored copy face outwards.
    for (std::size_t i = 0; i < other.indices.size(); i += 3) {
        Triangle(first + other.indices[i], first + other.indices[i + 1], first + other.indices[i + 2]);
    }
}

}  // namespace art
