#pragma once

#include <optional>

#include "game/data/car_data.h"
#include "game/data/rules/slider_range.h"

namespace game {

enum class TuneupSliderIndex {
    COM_POSITION,
    COM_HEIGHT,
    WEIGHT,
    FRONT_DISTANCE,
    FRONT_SPRING,
    FRONT_DAMPER,
    REAR_DISTANCE,
    REAR_SPRING,
    REAR_DAMPER,
    SPEED_FORWARD,
    SPEED_REVERSE,
    ACCELERATION,
    DRIVE_SLIP,
    DRIVE_FORCE_TO_MAX_SLIP,  ///< Negated, so that further right is more slippery.
    BRAKE_FORCE,
    BRAKE_SLIP,      ///< Sets the handbrake's too.
    HANDBRAKE_SLIP,  ///< Has a range but no slider, and cannot be set.
    BRAKE_BALANCE,
    TIRE_FRICTION_BALANCE,
    AERO_BALANCE,
    HANDLING_BIAS,
    TRACTION_CONTROL,
    BRAKE_ASSIST,
    STEERING_LIMIT,
    STEERING_ASSIST,
    FRONT_OFFSET,
    FRONT_CAMBER,
    REAR_OFFSET,
    REAR_CAMBER,
};

inline constexpr int kTuneupSliderCount = static_cast<int>(TuneupSliderIndex::REAR_CAMBER) + 1;

/// The range that the car's upgrade levels allow, and its present value. Empty for a value that is no slider.
std::optional<SliderRange> TuneupRange(const CarData& car, TuneupSliderIndex slider);

/// Writes a slider's value, and returns the daily task that such an edit counts towards.
std::optional<int> Tune(CarData& car, TuneupSliderIndex slider, float value);

}  // namespace game
