#pragma once

#include "art/cars/car_detail.h"
#include "engine/core/assets.h"
#include "engine/core/mesh_data.h"

namespace art {

inline constexpr int kRimDesigns = 44;
inline constexpr float kRimDiameter = 0.4572f;  ///< 18 inches.
inline constexpr float kRimDepth = 0.06f;

/// The face of a wheel (lip, spokes, hub and nuts) from "cars/parts/rims.yaml", to be shown in one colour.
/// It is centred on the x axis and exactly `kRimDiameter` across. It looks towards -x, lies between x = 0 and
/// `kRimDepth`, and has no back. A race's has fewer sides to its round parts. Safe on any thread; throws
/// `engine::DataError`.
engine::MeshData BuildRim(const engine::Assets& assets, int index, CarDetail detail = CarDetail::Showroom);

}  // namespace art
