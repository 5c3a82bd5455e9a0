#pragma once

#include <functional>
#include <vector>

#include "art/geometry/mesh_builder.h"
#include "art/tracks/static_shadow.h"
#include "art/tracks/terrain.h"
#include "engine/core/random.h"

namespace art {

/// Where a landmark that stands at a distance along the lap is to be built.
using PropsAt = std::function<MeshBuilder&(float distance)>;

/// The description's landmarks, and the start gantry over the start/finish line, as flat-shaded props;
/// rocks, which wear the ground's picture, go in `ground`, and towers, which wear the windows picture, in
/// `facades`. Each solid piece also becomes a caster of shadow.
void BuildLandmarks(const PropsAt& props, const PropsAt& ground, MeshBuilder& facades, const TrackPath& path,
                    const Land& land, const TrackDescription& track, std::vector<ShadowCaster>& casters,
                    engine::Random& random);

}  // namespace art
