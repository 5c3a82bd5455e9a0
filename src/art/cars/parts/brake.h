#pragma once

#include "art/cars/car_detail.h"
#include "engine/core/mesh_data.h"

namespace art {

/// The brake behind an 18-inch rim: centred on the axle (x), the same from either side, under 0.05 m thick.
/// Submesh 0 is the caliper, towards -z and white, to be tinted. Submesh 1 is the disc, with a dark backing
/// that stops one seeing through the wheel.
///
/// A race's brake has only the side that looks towards +x, through the spokes of a right wheel; a left wheel
/// shows it mirrored. Its other side would face the inside of the car, behind the tyre.
engine::MeshData BuildBrake(CarDetail detail = CarDetail::Showroom);

}  // namespace art
