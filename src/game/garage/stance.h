#pragma once

#include "game/data/car_data.h"

namespace game {

/// Where the wheels stand under the body: what the tyre sliders change, and what the eye sees change.
struct Stance {
    float frontOffset = 0;  ///< Metres outward.
    float rearOffset = 0;
    float frontCamber = 0;  ///< Degrees, top inward.
    float rearCamber = 0;

    bool operator==(const Stance&) const = default;
};

Stance StanceOf(const CarData& car);

/// `shown` after `seconds` more on its way to `target`: most of the way within a quarter of a second, and
/// there exactly once it is too close to see the difference.
Stance Approach(const Stance& shown, const Stance& target, float seconds);

}  // namespace game
