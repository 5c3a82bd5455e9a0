/*
 * Joins the ray caster, the texel map and the texel grid into one object for painting a submesh.
 * The rays cover the whole mesh, so that other parts can block the pointer, while the map and grid
 * hold just the painted submesh's texels. `Aim` turns a ray into a hit that may be painted, and
 * `NormalNear` averages the texels' normals around a point.
 */
#include "platform/painting/paint_surface.h"

#include <algorithm>

namespace platform {

std::pair<std::uint32_t, std::uint32_t> SubmeshRange(const engine::MeshData& mesh, int submesh) {
    const auto all = static_cast<std::uint32_t>(mesh.indices.size());
    // A mesh without submesh ends counts as a single submesh 0. Other numbers get an empty range
    // at the end, which rasterises nothing.
    if (mesh.submeshEnds.empty()) return submesh == 0 ? std::pair{0u, all} : std::pair{all, all};
    if (submesh < 0 || submesh >= static_cast<int>(mesh.submeshEnds.size())) return {all, all};
    const std::uint32_t first = submesh == 0 ? 0 : mesh.submeshEnds[submesh - 1];
    return {first, std::min(all, mesh.submeshEnds[submesh])};
}

// `grid` is built from `map` and keeps a reference to it, so `map` must stay declared first.
PaintSurface::PaintSurface(const engine::MeshData& mesh, int submesh, int width, int height,
                           std::vector<int> aimable)
    : submesh(submesh),
      aimable(std::move(aimable)),
      map(mesh, SubmeshRange(mesh, submesh).first, SubmeshRange(mesh, submesh).second, width, height),
      grid(map),
      rays(mesh) {}

std::optional<MeshRayCaster::Hit> PaintSurface::Aim(engine::Vec3 origin, engine::Vec3 direction) const {
    auto hit = rays.Cast(origin, direction);
    if (!hit || !hit->isFront) return std::nullopt;
    if (hit->submesh != submesh && std::ranges::find(aimable, hit->submesh) == aimable.end())
        return std::nullopt;
    return hit;
}

engine::Vec3 PaintSurface::NormalNear(engine::Vec3 point, float radius, engine::Vec3 towards,
                                      engine::Vec3 fallback) const {
    engine::Bounds box;
    box.Enclose(point - radius);
    box.Enclose(point + radius);
    engine::Vec3 sum(0);
    grid.ForEachNear(box, [&](const TexelMap::Texel& texel) {
        // The grid visits whole cubes, so the distance test trims them to a sphere. The facing
        // test keeps the back of a thin panel from cancelling out its front.
        if (glm::dot(texel.normal, towards) > 0 && glm::distance(texel.position, point) < radius)
            sum += texel.normal;
    });
    return engine::Direction(sum, fallback);
}

}  // namespace platform
