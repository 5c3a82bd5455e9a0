#pragma once

#include <vector>

#include "art/geometry/mesh_builder.h"
#include "art/tracks/road_surface.h"
#include "engine/core/pixmap.h"

namespace art {

/// A thin box just inside a barrier's face, to tell a car that it touched the wall.
struct WallStrip {
    Vec3 centre{0};
    Vec3 forward{0, 0, 1};     ///< Level, along the barrier.
    Vec3 size{0.4f, 1.6f, 1};  ///< Across, up and along.
};

/// Concrete panels with sponsors' colours, tyre stacks and a galvanised rail, one above the other: the
/// barriers' v runs over a quarter each, from the top.
engine::Pixmap PaintBarriers(const RoadDesign& road);

/// The barriers on both sides of the stretch, concrete on the outside of bends and the description's other
/// kind elsewhere, bent at the verges' `rows`; their posts, chevron boards on the outside of tight bends, and
/// lamp posts go in `props`.
void BuildBarriers(MeshBuilder& walls, MeshBuilder& props, const TrackPath& path,
                   const TrackDescription& track, Stretch stretch, std::span<const float> rows);

/// Where the lamp posts stand, at the foot of their poles, with the point that each one lights.
struct Lamp {
    Vec3 foot{0};
    Vec3 lit{0};
};
std::vector<Lamp> PlaceLamps(const TrackPath& path, const TrackDescription& track);

/// A solid face along each barrier, taller than any car, for the physics.
engine::MeshData BuildWallCollider(const TrackPath& path, const TrackDescription& track);

/// Four tall, unseen walls round the world, so that nothing can leave it.
engine::MeshData BuildFence(const engine::Bounds& world);

std::vector<WallStrip> PlaceWallStrips(const TrackPath& path, const TrackDescription& track);

/// Metres of barrier height, for the shadows.
inline constexpr float kBarrierHeight = 1.1f;

}  // namespace art
