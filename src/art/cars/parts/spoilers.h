#pragma once

#include "art/cars/spoiler_seat.h"
#include "engine/core/assets.h"
#include "engine/core/mesh_data.h"

namespace art {

inline constexpr int kSpoilerDesigns = 22;

/// A design of "cars/parts/spoilers.yaml", fitted to a seat, in the car's space. Submesh 0 is white, to take
/// the body's colour, and submesh 1 has its own colours. Either may be empty; in design 0 both are. Safe on
/// any thread; throws `engine::DataError`.
engine::MeshData BuildSpoiler(const engine::Assets& assets, int index, const SpoilerSeat& seat);

}  // namespace art
