/*
 * Adds up, for each vertex, how the position changes with u and v over its triangles, then makes
 * the u sum a unit tangent across the normal and uses the v sum for the sign. The ring variant
 * does the same and then matches the tangents at the seam.
 */
#include "game/race/wheels/tangents.h"

#include <span>

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

/// A triangle with less of the texture than this says nothing about its direction.
constexpr float kLeastTextureArea = 1e-16f;

/// How the position changes with each texture coordinate.
struct Gradients {
    Vec3 alongU{0};
    Vec3 alongV{0};
};

Gradients GradientsOf(const engine::MeshData& mesh, std::span<const std::uint32_t> triangle) {
    // These `at` calls check all three indices, even for a mesh without texture coordinates. The
    // plain indexing that follows, here and in `TangentSolver`, relies on them.
    const Vec3 edge1 = mesh.positions.at(triangle[1]) - mesh.positions.at(triangle[0]);
    const Vec3 edge2 = mesh.positions.at(triangle[2]) - mesh.positions.at(triangle[0]);
    if (mesh.uvs.empty()) return {};
    const Vec2 step1 = mesh.uvs[triangle[1]] - mesh.uvs[triangle[0]];
    const Vec2 step2 = mesh.uvs[triangle[2]] - mesh.uvs[triangle[0]];
    const float area = step1.x * step2.y - step2.x * step1.y;
    if (std::abs(area) < kLeastTextureArea) return {};
    // Solves each edge = step.x * alongU + step.y * alongV. With steps (0.5, 0) and (0, 1) the
    // area is 0.5, so alongU is twice `edge1` and alongV is `edge2`.
    return {(step2.y * edge1 - step1.y * edge2) / area, (step1.x * edge2 - step2.x * edge1) / area};
}

Vec4 TangentOf(Vec3 normal, const Gradients& sum) {
    const auto across = [&](Vec3 v) { return engine::Direction(v - normal * glm::dot(normal, v), Vec3(0)); };
    Vec3 tangent = across(sum.alongU);
    // The substitute axis is never parallel to a unit normal: up is used only when x is at least
    // 0.5, which leaves y at most about 0.87.
    if (tangent == Vec3(0)) tangent = across(std::abs(normal.x) < 0.5f ? engine::kRight : engine::kUp);
    // A mirrored texture gives -1; with no v direction to go by, the sign is 1.
    return {tangent, glm::dot(glm::cross(normal, tangent), sum.alongV) < 0 ? -1 : 1};
}

}  // namespace

std::vector<Vec4> TangentSolver(const engine::MeshData& mesh) {
    std::vector<Gradients> sums(mesh.positions.size());
    for (std::size_t first = 0; first + 3 <= mesh.indices.size(); first += 3) {
        const auto triangle = std::span(mesh.indices).subspan(first, 3);
        const Gradients gradients = GradientsOf(mesh, triangle);
        for (const std::uint32_t vertex : triangle) {
            sums[vertex].alongU += gradients.alongU;
            sums[vertex].alongV += gradients.alongV;
        }
    }

    std::vector<Vec4> tangents(sums.size());
    for (std::size_t i = 0; i < sums.size(); ++i) {
        // A zero normal takes nothing away in `TangentOf`, so the tangent then simply follows u.
        const Vec3 normal = mesh.normals.empty() ? Vec3(0) : engine::Direction(mesh.normals[i], Vec3(0));
        tangents[i] = TangentOf(normal, sums[i]);
    }
    return tangents;
}

std::vector<Vec4> FixCylinderTangents(const engine::MeshData& mesh, int segments) {
    std::vector<Vec4> tangents = TangentSolver(mesh);
    const auto last = static_cast<std::size_t>(segments);
    for (std::size_t first = 0; first + last < tangents.size(); first += last + 1) {
        // The two vertices share a position, but each has only the triangles on its own side, so
        // their tangents could differ and show as a seam. With 4 segments, vertex 0 takes the
        // tangent of 4, and 5 that of 9.
        tangents[first] = tangents[first + last];
    }
    return tangents;
}

}  // namespace game
