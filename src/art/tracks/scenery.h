#pragma once

#include <vector>

#include "art/tracks/static_shadow.h"
#include "art/tracks/terrain.h"
#include "engine/core/random.h"

namespace art {

/// A tree, drawn as a billboard that turns to the eye.
struct TreeSpot {
    Vec3 foot{0};
    float height = 10;
    int cell = 0;  ///< Of the atlas.
    Color tint;
};

/// Trees in woods and clearings round the track, clear of the road, the water and `keepOut`.
std::vector<TreeSpot> PlaceTrees(const TrackPath& path, const Land& land, const TrackDescription& track,
                                 std::span<const ShadowCaster> keepOut, engine::Random& random);

/// Billboards for the trees: each vertex sits at its tree's foot, its normal holds the corner's offset
/// (across, up) and its u the atlas cell, as the billboard shader expects. Also a vertex over each crown,
/// unused by any triangle, so that the bounds enclose the trees.
void AddTrees(engine::MeshData& mesh, std::span<const TreeSpot> trees);

/// Tall buildings on the horizon, textured with the windows picture, none of them on the road.
engine::MeshData BuildSkyline(const TrackPath& path, const TrackDescription& track, const Land& land,
                              const engine::Bounds& world, engine::Random& random);

}  // namespace art
