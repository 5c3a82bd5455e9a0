/*
 * Picks what one viewpoint sees and cuts it into draw calls. Add tests a drawing's bounds against
 * the six planes made by the constructor, then files the parts of each submesh as opaque or
 * blended by its material. Sort orders only what has been added so far, so it belongs after the
 * last Add. Calls point at the drawing and its material, which must stay in place until they are
 * drawn.
 */
#include "engine/render/draw_queue.h"

#include <algorithm>

namespace engine {
namespace {

/// Runs out of view in the middle of a submesh split its draw call only when there are this many in a row:
/// fewer cost less to send and throw away than a draw call of their own.
constexpr std::uint32_t kRunsWorthSkipping = 4;

// A list that is too short and a null entry both lead to the shared plain material, which is
// static because draw calls keep its address.
const Material& MaterialOf(const Drawing& drawing, std::size_t submesh) {
    static const Material kPlain;
    const bool given = submesh < drawing.materials.size() && drawing.materials[submesh];
    return given ? *drawing.materials[submesh] : kPlain;
}

}  // namespace

DrawQueue::DrawQueue(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    depthPlane = rows[3];
    // A point is inside the view where x, y and z lie between -w and w, so w plus or minus each of
    // them must not be negative.
    planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
              rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

bool DrawQueue::Add(const Drawing& drawing) {
    if (!drawing.mesh || !Sees(drawing.mesh->GetBounds(), drawing.toWorld)) return false;

    const MeshData& mesh = drawing.mesh->Data();
    const float depth = glm::dot(depthPlane, drawing.toWorld * Vec4(drawing.mesh->GetBounds().Centre(), 1));
    // A depth that is not a number has no place in an order, and would break the sorting.
    if (!std::isfinite(depth)) return false;

    const auto total = static_cast<std::uint32_t>(mesh.indices.size());
    const auto ends = mesh.submeshEnds.empty() ? std::span(&total, 1) : std::span(mesh.submeshEnds);
    std::uint32_t first = 0;
    for (std::size_t submesh = 0; submesh < ends.size(); ++submesh) {
        // Keeps ranges in order and within the mesh: of 300 indices, ends at 120, 90 and 500 give
        // 0 to 120, nothing, and 120 to 300.
        const std::uint32_t end = std::clamp(ends[submesh], first, total);
        const Material& material = MaterialOf(drawing, submesh);
        auto& calls = material.blend == Material::Blend::Opaque ? opaque : blended;
        for (const auto& [from, to] : PartsInView(drawing, first, end))
            calls.push_back({&drawing, &material, from, to - from, depth});
        first = end;
    }
    return true;
}

std::span<const std::pair<std::uint32_t, std::uint32_t>> DrawQueue::PartsInView(const Drawing& drawing,
                                                                                std::uint32_t first,
                                                                                std::uint32_t end) {
    parts.clear();
    if (end <= first) return parts;
    const std::span<const Bounds> runs = drawing.mesh->RunBounds();
    constexpr std::uint32_t kRunIndices = 3 * Mesh::kRunTriangles;
    if (runs.empty() || end - first < 2 * kRunIndices) {
        parts.emplace_back(first, end);
        return parts;
    }

    // Visible runs, and gaps too short to be worth a draw call, are gathered into parts.
    std::uint32_t hiddenRuns = 0;
    // Runs count from the start of the mesh, not of the submesh, so the first and last are trimmed
    // to the range.
    for (std::uint32_t run = first / kRunIndices; run * kRunIndices < end; ++run) {
        const std::uint32_t from = std::max(first, run * kRunIndices);
        const std::uint32_t to = std::min(end, (run + 1) * kRunIndices);
        if (!Sees(runs[run], drawing.toWorld)) {
            ++hiddenRuns;
            continue;
        }
        // With runs 1 and 5 in view, the three hidden between them are drawn too; with 1 and 6,
        // four are hidden and a second part begins.
        if (parts.empty() || hiddenRuns >= kRunsWorthSkipping) {
            parts.emplace_back(from, to);
        } else {
            parts.back().second = to;
        }
        hiddenRuns = 0;
    }
    return parts;
}

void DrawQueue::Sort() {
    // Being stable, the sort keeps the parts of one mesh, which share a depth, in the order they
    // were added.
    std::ranges::stable_sort(
        opaque, {}, [](const DrawCall& call) { return std::pair(call.material->order, call.depth); });
    std::ranges::stable_sort(
        blended, {}, [](const DrawCall& call) { return std::pair(call.material->order, -call.depth); });
}

bool DrawQueue::Sees(const Bounds& bounds, const Mat4& toWorld) const {
    if (bounds.IsEmpty()) return false;
    return std::ranges::all_of(planes, [&](const Vec4& plane) {
        // Moves the plane into the mesh's space instead of moving the box. The box fails only when
        // its corner farthest along the plane's normal is behind the plane.
        const Vec4 local = plane * toWorld;
        const float reach = glm::dot(glm::abs(Vec3(local)), bounds.Size() / 2.0f);
        return glm::dot(local, Vec4(bounds.Centre(), 1)) + reach >= 0;
    });
}

}  // namespace engine
