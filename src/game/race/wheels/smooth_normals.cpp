/*
 * Gathers the triangle corners that share a rounded position, then gives each corner's vertex a
 * blend of the face normals found there. The vertices themselves are not merged, so two at one
 * position can keep different normals across a sharp edge.
 */
#include "game/race/wheels/smooth_normals.h"

#include <unordered_map>

namespace game {
namespace {

using engine::Vec3;

constexpr float kShortestNormal = 0.00001f;
constexpr float kMaxCosine = 0.99999f;

/// A position, rounded so that those that all but coincide are equal.
struct VertexKey {
    // Scaled by this and rounded, 0.123456 and 0.123459 both become 12346 and are welded.
    static constexpr float kTolerance = 100000;

    struct Hash {
        std::size_t operator()(const VertexKey& key) const {
            // Unsigned, so that the products wrap for large or negative cells instead of
            // overflowing.
            const glm::u64vec3 cell(key.cell);
            return (cell.x * 7) ^ (cell.y * 13) ^ (cell.z * 27);
        }
    };

    explicit VertexKey(Vec3 p)
        : cell(std::llrint(p.x * kTolerance), std::llrint(p.y * kTolerance), std::llrint(p.z * kTolerance)) {}
    bool operator==(const VertexKey&) const = default;

    glm::i64vec3 cell;
};

struct Corner {
    std::uint32_t vertex = 0;
    Vec3 faceNormal{0};
};

/// The triangle corners at one position, in the order of their triangles.
using VertexEntry = std::vector<Corner>;

// For a cross product the length is twice the triangle's area, so a sliver yields zero and adds
// nothing to a blend.
Vec3 UnitOrZero(Vec3 v) {
    const float length = glm::length(v);
    return length > kShortestNormal ? v / length : Vec3(0);
}

Vec3 BlendedNormal(const Corner& corner, const VertexEntry& entry, float maxRadians) {
    Vec3 sum{0};
    for (const Corner& other : entry) {
        // Rounding can push the product of two unit vectors past 1, where `acos` gives NaN. The
        // clamp also means that no angle comes out below about 0.26 degrees.
        const float cosine =
            std::clamp(glm::dot(corner.faceNormal, other.faceNormal), -kMaxCosine, kMaxCosine);
        if (other.vertex == corner.vertex || std::acos(cosine) <= maxRadians) sum += other.faceNormal;
    }
    return UnitOrZero(sum);
}

}  // namespace

std::vector<Vec3> RecalculateSmoothNormals(const std::vector<Vec3>& vertices,
                                           std::span<const std::uint32_t> indices, float angle) {
    std::unordered_map<VertexKey, VertexEntry, VertexKey::Hash> welded(vertices.size());
    for (std::size_t first = 0; first + 3 <= indices.size(); first += 3) {
        const auto triangle = indices.subspan(first, 3);
        const Vec3 origin = vertices.at(triangle[0]);
        const Vec3 faceNormal =
            UnitOrZero(glm::cross(vertices.at(triangle[1]) - origin, vertices.at(triangle[2]) - origin));
        for (const std::uint32_t vertex : triangle) {
            // Needs no check of its own, as `at` has already tested all three indices.
            welded[VertexKey(vertices[vertex])].push_back({vertex, faceNormal});
        }
    }

    std::vector<Vec3> normals(vertices.size(), Vec3(0));
    for (const auto& [key, entry] : welded) {
        for (const Corner& corner : entry) {
            // A vertex in several triangles is written once for each, and the last stays. All its
            // corners are in one entry, in triangle order, so the map's order does not matter.
            normals[corner.vertex] = BlendedNormal(corner, entry, glm::radians(angle));
        }
    }
    return normals;
}

}  // namespace game
