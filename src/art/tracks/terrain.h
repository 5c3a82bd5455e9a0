#pragma once

#include <vector>

#include "art/tracks/track_description.h"
#include "art/tracks/track_path.h"
#include "engine/core/mesh_data.h"

namespace art {

/// The lie of the land round a track: flat under the verges, rising into hills away from the road, and
/// falling towards the sea where the description tilts it.
class Land {
public:
    Land(const TrackPath& path, const TrackDescription& track);

    float Height(Vec2 place) const;
    /// Whether trees and buildings may stand here: clear of the road's barriers and above the water.
    bool IsDry(Vec2 place) const { return Height(place) > track.ground.seaLevel + 0.6f; }
    /// From the middle of the nearest road, seen from above, looked for as far as `reach`.
    float FromRoad(Vec2 place, float reach) const { return path.Near(place, reach).away; }
    const GroundDesign& Ground() const { return track.ground; }

private:
    const TrackPath& path;
    const TrackDescription& track;
    float flatUntil = 0;  ///< From the middle of the road.
    float tiltStart = 0;  ///< Where the land begins to fall along the tilt.
    Vec2 low{0};          ///< The road's corners seen from above.
    Vec2 high{0};
};

/// Bare rock of that colour at a place, in beds that follow its height, with cracks and streaks, for
/// vertices about `footprint` metres apart (across, and up the face): what is finer than they can show is
/// left out.
Color RockColor(const Color& rock, Vec3 place, Vec2 footprint);

/// The colour of the land at a place, for vertices `footprint` metres apart (as for `RockColor`); `slope`
/// is 0 when level and 1 when upright.
Color LandColor(const GroundDesign& ground, Vec2 place, float slope, float height, Vec2 footprint);

/// The land out to about 900 m from the middle of the world, in tiles that can be culled on their own.
/// Each tile is laid in square patches, each as coarse as it can be without a change that shows from the
/// road: level land and land far off take fewer triangles. Where a patch meets a coarser one, its edge
/// takes the coarser one's vertices, so that the two meet without a crack. Being fixed, the detail never
/// changes during a drive. Nothing collides with this land: the cars' ground is the road and its verges.
struct Terrain {
    /// Within 150 m of the world, textured with the ground picture and lit by the baked light.
    std::vector<engine::MeshData> near;
    /// Beyond, where the ground picture's detail is too fine to see and no shadow falls: lit at its
    /// vertices only, because this land can fill half the view.
    std::vector<engine::MeshData> far;
};
Terrain BuildTerrain(const Land& land, const engine::Bounds& world);

/// A flat sheet at sea level, or nothing when the description has no sea.
engine::MeshData BuildSea(const TrackDescription& track, const engine::Bounds& world);

}  // namespace art
