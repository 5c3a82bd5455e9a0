#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "art/cars/car_detail.h"
#include "art/cars/spoiler_seat.h"
#include "engine/core/assets.h"
#include "engine/core/mesh_data.h"
#include "engine/core/pixmap.h"

// A car's space: the origin is on the ground, midway between the axles, with the car at rest. z is forward.
namespace art {

/// Metres.
struct CarDimensions {
    engine::Bounds body;  ///< Without mirrors and spoiler.
    float wheelbase = 2.6f;
    float frontTrack = 1.56f;  ///< Between the middles of the tyres.
    float rearTrack = 1.56f;
    float wheelRadius = 0.318f;
    float tireWidth = 0.24f;
};

/// A car without its wheels and spoiler.
struct CarModel {
    /// The submeshes of `body`.
    enum Part {
        kPaint,  ///< White takes the player's colour. Its UVs do not overlap.
        kWindow,
        kLampShade,    ///< The lenses over the lamps.
        kBrakeLights,  ///< Their glow is that of braking.
        kTrim,         ///< Everything else, the cockpit included, in its own colours.
    };

    CarDimensions dimensions;
    engine::MeshData body;
    /// Laid over the paint, in its UVs: shut lines, and any second colour.
    engine::Pixmap markings;

    engine::MeshData steeringWheel;  ///< About the origin, turning on z.
    engine::Vec3 steeringWheelPosition{0};
    float steeringColumnPitch = 20;  ///< Degrees about x.
    engine::Vec3 bonnetView{0};      ///< For a camera, just above and behind the bonnet.

    // Left, then right.
    std::array<engine::Vec3, 2> headLamps;
    std::array<engine::Vec3, 2> brakeLamps;
    std::vector<engine::Vec3> exhausts;
    SpoilerSeat spoilerSeat;
};

/// Builds the car that "cars/NAME.yaml" describes. Its dimensions and lamps are the same in every detail.
/// Safe on any thread; throws `engine::DataError`.
CarModel BuildCarModel(const engine::Assets& assets, std::string_view name,
                       CarDetail detail = CarDetail::Showroom);
/// The same dimensions, without the work of building.
CarDimensions ReadCarDimensions(const engine::Assets& assets, std::string_view name);

}  // namespace art
