#pragma once

#include "art/geometry/mesh_builder.h"
#include "art/tracks/track_description.h"
#include "engine/core/pixmap.h"
#include "engine/core/random.h"

// Towers for a city: faces laid on the windows picture so that a storey and a bay are the same size on every
// building, near the road or on the horizon.
namespace art {

struct TowerPlan {
    Vec3 foot{0};            ///< The middle of its base.
    Vec3 forward{0, 0, 1};   ///< Level; its faces lie along this and across it.
    Vec2 footprint{12, 12};  ///< Across and along, metres.
    float height = 40;
    Color wall;
    float glow = 0;  ///< Of its windows, at dusk and at night.
};

/// A tower in one to three tiers that step back as they rise, with plant, a lit crown or a mast on its roof.
void BuildTower(MeshBuilder& facades, const TowerPlan& plan, engine::Random& random);

/// Storeys of windows, lit and dark, in bays between piers: repeats every `kFacadeRepeat` metres both ways.
engine::Pixmap PaintWindows(const SkylineDesign& city, std::uint32_t seed);

inline constexpr Vec2 kFacadeRepeat{48, 57.6f};  ///< Sixteen bays of 3 m, sixteen storeys of 3.6 m.

}  // namespace art
