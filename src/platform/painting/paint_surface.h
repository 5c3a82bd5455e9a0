#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/mesh_data.h"
#include "platform/painting/mesh_ray_caster.h"
#include "platform/painting/texel_grid.h"
#include "platform/painting/texel_map.h"

namespace platform {

/// A mesh made ready for painting one of its submeshes at one texture size: where each texel lies, those
/// texels sorted in space, and the rays that find where the player points. Build it once for a mesh, on a
/// worker if need be; 30 MB or so for a car body at 1024 x 1024.
class PaintSurface {
public:
    /// A stamp may be centred on the painted submesh and on those of `aimable`, such as the trim round it;
    /// any other submesh only stops the pointer.
    PaintSurface(const engine::MeshData& mesh, int submesh, int width, int height,
                 std::vector<int> aimable = {});
    PaintSurface(const PaintSurface&) = delete;
    PaintSurface& operator=(const PaintSurface&) = delete;

    /// Where a ray, in the mesh's space, first meets the mesh, when that is the front of an aimable submesh.
    /// A ray that first meets another, such as a window, or the inside of a panel, paints nothing.
    std::optional<MeshRayCaster::Hit> Aim(engine::Vec3 origin, engine::Vec3 direction) const;

    /// The mean outward normal of the painted surface within `radius` of a point, of the texels that face
    /// `towards`; `fallback` where there are none. A stamp laid along it sits flat on a panel even when the
    /// pointer meets a crease, a lip or a strip of trim.
    engine::Vec3 NormalNear(engine::Vec3 point, float radius, engine::Vec3 towards,
                            engine::Vec3 fallback) const;

    const TexelMap& Map() const { return map; }
    const TexelGrid& Grid() const { return grid; }
    int Submesh() const { return submesh; }

private:
    int submesh;
    std::vector<int> aimable;
    TexelMap map;
    TexelGrid grid;
    MeshRayCaster rays;
};

/// The range of `mesh.indices` that holds a submesh's triangles.
std::pair<std::uint32_t, std::uint32_t> SubmeshRange(const engine::MeshData& mesh, int submesh);

}  // namespace platform
