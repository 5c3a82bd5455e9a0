/*
 * Copies a mesh's triangles into a flat array, sorts that array into a tree of boxes, and walks
 * the tree to find the nearest triangle along a ray. The constructor fills the triangles and hands
 * their centres to `Build`, which reorders both arrays in place so that each leaf is a contiguous
 * run. `Cast` keeps a stack of node indices, discards boxes that the ray misses or enters beyond
 * the best hit so far, and tests the triangles of the remaining leaves. Both rely on the node
 * layout, in which an inner node's first child comes directly after it.
 */
#include "platform/painting/mesh_ray_caster.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace platform {
namespace {

using engine::Vec3;

constexpr std::uint32_t kLeafTriangles = 4;

/// The distance at which the ray enters the box, or none.
std::optional<float> Enters(const engine::Bounds& box, Vec3 origin, Vec3 inverse, float longest) {
    // Distances along the ray to the box's two planes on each axis. A negative direction component
    // swaps which plane comes first, hence the min and max below.
    const Vec3 t0 = (box.min - origin) * inverse;
    const Vec3 t1 = (box.max - origin) * inverse;
    const Vec3 near = glm::min(t0, t1), far = glm::max(t0, t1);
    // The ray is inside the box from the last near plane to the first far plane. The 0 makes a ray
    // that starts inside enter at 0 and rejects boxes wholly behind it.
    const float enter = std::max({near.x, near.y, near.z, 0.0f});
    const float leave = std::min({far.x, far.y, far.z, longest});
    if (enter > leave) return std::nullopt;
    return enter;
}

}  // namespace

MeshRayCaster::MeshRayCaster(const engine::MeshData& mesh) {
    const bool hasNormals = mesh.normals.size() == mesh.positions.size();
    int submesh = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        // Ends are exclusive, and a loop rather than a single step passes over empty submeshes.
        // With ends {30, 30, 90}, the triangle at index 30 belongs to submesh 2.
        while (submesh < static_cast<int>(mesh.submeshEnds.size()) && i >= mesh.submeshEnds[submesh])
            ++submesh;
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const Vec3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c];
        const Vec3 face = engine::Direction(glm::cross(pb - pa, pc - pa));
        triangles.push_back({pa, pb - pa, pc - pa, hasNormals ? mesh.normals[a] : face,
                             hasNormals ? mesh.normals[b] : face, hasNormals ? mesh.normals[c] : face,
                             submesh});
    }
    // A mesh without triangles leaves `nodes` empty, which `Cast` checks before it reads the root.
    if (triangles.empty()) return;

    std::vector<Vec3> centres;
    for (const Triangle& t : triangles) centres.push_back(t.a + (t.ab + t.ac) / 3.0f);
    nodes.reserve(2 * triangles.size() / kLeafTriangles + 1);
    Build(0, static_cast<std::uint32_t>(triangles.size()), centres);
}

std::uint32_t MeshRayCaster::Build(std::uint32_t first, std::uint32_t count, std::vector<Vec3>& centres) {
    // The node takes its place before its children are built, so the first child lands at `index +
    // 1`. It is addressed by index throughout, because the recursion pushes more nodes and may
    // move the vector's storage.
    const auto index = static_cast<std::uint32_t>(nodes.size());
    nodes.push_back({});
    engine::Bounds bounds, middles;
    for (std::uint32_t i = first; i < first + count; ++i) {
        const Triangle& t = triangles[i];
        bounds.Enclose(t.a);
        bounds.Enclose(t.a + t.ab);
        bounds.Enclose(t.a + t.ac);
        middles.Enclose(centres[i]);
    }
    nodes[index].bounds = bounds;
    if (count <= kLeafTriangles) {
        nodes[index].first = first;
        nodes[index].count = count;
        return index;
    }

    // Halves by count along the widest spread of centres.
    const Vec3 spread = middles.Size();
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    std::vector<std::uint32_t> sorted(count);
    std::iota(sorted.begin(), sorted.end(), first);
    const auto middle = sorted.begin() + count / 2;
    // Only a partition is needed, not a full sort: the lower half by centre goes before `middle`.
    // Splitting by count makes the recursion end even when all the centres coincide; 5 triangles
    // become 2 and 3.
    std::nth_element(sorted.begin(), middle, sorted.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return centres[a][axis] < centres[b][axis]; });
    std::vector<Triangle> movedTriangles;
    std::vector<Vec3> movedCentres;
    for (const std::uint32_t i : sorted) {
        movedTriangles.push_back(triangles[i]);
        movedCentres.push_back(centres[i]);
    }
    // Triangles and centres move together, since the deeper calls still look up `centres[i]` for
    // `triangles[i]`.
    std::ranges::copy(movedTriangles, triangles.begin() + first);
    std::ranges::copy(movedCentres, centres.begin() + first);

    Build(first, count / 2, centres);
    const std::uint32_t second = Build(first + count / 2, count - count / 2, centres);
    // `count` stays 0, which is what marks this as an inner node for `Cast`.
    nodes[index].first = second;
    return index;
}

std::optional<MeshRayCaster::Hit> MeshRayCaster::Cast(Vec3 origin, Vec3 direction, float longest) const {
    if (nodes.empty()) return std::nullopt;
    // A zero component would make 0 * infinity of a box's face.
    const Vec3 safe = glm::mix(direction, Vec3(1e-20f), glm::equal(direction, Vec3(0)));
    const Vec3 inverse = 1.0f / safe;
    std::optional<Hit> best;
    // Halving a 32-bit count gives fewer than 32 levels, and each level leaves at most one sibling
    // waiting, so 64 entries are enough.
    std::array<std::uint32_t, 64> stack{};
    std::size_t depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node& node = nodes[stack[--depth]];
        // The limit shrinks with each closer hit, so boxes entered beyond it are dropped along
        // with everything beneath them.
        const auto enter = Enters(node.bounds, origin, inverse, best ? best->distance : longest);
        if (!enter) continue;
        if (node.count == 0) {
            const auto self = static_cast<std::uint32_t>(&node - nodes.data());
            stack[depth++] = node.first;
            stack[depth++] = self + 1;
            continue;
        }
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
            // Möller and Trumbore.
            const Triangle& t = triangles[i];
            const Vec3 p = glm::cross(direction, t.ac);
            const float determinant = glm::dot(t.ab, p);
            // The ray runs almost parallel to the triangle's plane, or the triangle has hardly any
            // area; dividing would give meaningless weights.
            if (std::abs(determinant) < 1e-12f) continue;
            const float inverseDeterminant = 1 / determinant;
            const Vec3 s = origin - t.a;
            const float u = glm::dot(s, p) * inverseDeterminant;
            if (u < 0 || u > 1) continue;
            const Vec3 q = glm::cross(s, t.ab);
            const float v = glm::dot(direction, q) * inverseDeterminant;
            if (v < 0 || u + v > 1) continue;
            const float distance = glm::dot(t.ac, q) * inverseDeterminant;
            // Distances are in multiples of `direction`, which need not be of unit length. Hits
            // behind the origin are rejected as well.
            if (distance < 0 || distance > (best ? best->distance : longest)) continue;

            const Vec3 face = glm::cross(t.ab, t.ac);
            // The winding decides the side, not the vertex normals: the front is where the cross
            // product of the edges points back against the ray.
            const bool isFront = glm::dot(face, direction) < 0;
            Vec3 normal = engine::Direction((1 - u - v) * t.na + u * t.nb + v * t.nc, face);
            if (!isFront) normal = -normal;
            best = Hit{distance, origin + direction * distance, normal, t.submesh, isFront};
        }
    }
    return best;
}

}  // namespace platform
