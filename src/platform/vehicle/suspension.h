#pragma once

namespace Korvex {

/// One wheel's spring and damper. The spring is preloaded to carry the car at half its travel, so the ride
/// height follows the travel alone. A `rise` is the hub's height above its place on the stock car at rest.
struct Suspension {
    /// The rise of a wheel in the air.
    float Droop() const;
    /// N along the ground's normal, for a wheel that carries `restLoad` when the car stands. `barForce` is
    /// the anti-roll bar's.
    float Load(float rise, float riseRate, float restLoad, float barForce) const;

    float distance = 0.2f;  ///< Metres of travel.
    float spring = 35000;   ///< N/m.
    float damper = 3500;    ///< N per m/s.
};

/// The room in a wheel arch, as a rise. The bump stop begins a little below.
inline constexpr float kHighestRise = 0.07f;

}  // namespace Korvex
