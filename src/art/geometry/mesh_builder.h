#pragma once

#include <functional>
#include <span>

#include "engine/core/mesh_data.h"

namespace art {

using engine::Color;
using engine::Mat4;
using engine::MeshData;
using engine::Vec2;
using engine::Vec3;

/// What something is made of.
struct Finish {
    Color color;
    engine::Surface surface;
};

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Finish finish;
};

/// Collects shapes into one mesh. Triangles face the way their vertices' normals do, so no caller has to
/// think about winding, even when mirroring; those without area are left out.
class MeshBuilder {
public:
    std::uint32_t Add(const Vertex& vertex);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    /// A sheet of `columns` by `rows` vertices.
    void Grid(int columns, int rows, const std::function<Vertex(int column, int row)>& vertexAt);
    /// The same from positions alone, shaded smoothly. `outward` is any direction on the visible side of the
    /// sheet's middle.
    void Sheet(int columns, int rows, const std::function<Vec3(int column, int row)>& pointAt, Vec3 outward,
               const Finish& finish);
    /// A flat convex polygon, visible from the side of `outward`.
    void Polygon(std::span<const Vec3> corners, Vec3 outward, const Finish& finish);
    /// The flat-shaded solid between two convex polygons with the same number of corners.
    void Prism(std::span<const Vec3> base, std::span<const Vec3> top, const Finish& finish);
    void Box(Vec3 centre, Vec3 size, const Finish& finish);
    /// An ellipsoid at `roundness` 1, nearing a box towards 0.
    void Blob(Vec3 centre, Vec3 size, float roundness, const Finish& finish, int sides = 10);
    /// Turns a profile of (radius, z) about the z axis. Its outside is to the right of a walk along it, with
    /// z up; a repeated point makes a sharp edge.
    void Lathe(std::span<const Vec2> profile, int sides, const Finish& finish);

    void Append(const MeshData& other, const Mat4& transform = Mat4(1));
    /// Ends one material's triangles.
    void EndSubmesh() { mesh.submeshEnds.push_back(static_cast<std::uint32_t>(mesh.indices.size())); }

    const MeshData& Data() const { return mesh; }
    MeshData Take() { return std::move(mesh); }

private:
    MeshData mesh;
};

/// Swaps left and right.
inline const Mat4 kMirrorX{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace art
