#pragma once

#include <span>
#include <vector>

#include "art/tracks/road_surface.h"

namespace art {

/// The rows across the road, in metres along the lap, at which a stretch's road and verges are laid for the
/// physics: evenly, about a sample apart, the stretch's ends among them.
std::vector<float> EvenRows(const TrackPath& path, Stretch stretch);

/// How far the drawn road, verges and barriers may stray from the surface laid at every even row.
struct RowTolerance {
    float reach = 14;        ///< Metres from the middle of the road to the farthest edge drawn.
    float sideways = 0.03f;  ///< Metres that an edge may cut inside a bend, seen from above.
    float height = 0.008f;   ///< Metres up or down; under what the tyre marks and shadows are raised by.
    float longest = 12;      ///< Metres between two rows, so that what is lit at vertices stays smooth.
};

/// Those of `even` that the drawn meshes need: the first and the last, and wherever a longer row would stray
/// from the rows it passes over by more than `tolerance` allows. Every kept row is one of `even`, so the
/// drawn surface meets the physics' at each of them exactly, and two stretches that share an end share it.
std::vector<float> KeptRows(const TrackPath& path, std::span<const float> even,
                            const RowTolerance& tolerance);

/// `kept` with rows of `even` put in wherever two are more than `longest` apart: for a surface whose shine,
/// lit at its vertices, changes quickly with the eye's angle to it.
std::vector<float> Filled(std::span<const float> even, std::span<const float> kept, float longest);

}  // namespace art
