#pragma once

namespace Korvex {

struct Pedals {
    float throttle = 0;  ///< Negative drives backwards.
    float brake = 0;

    bool operator==(const Pedals&) const = default;
};

/// Drives both ways with two pedals: at a standstill the brake reverses, and the gas stops a car that rolls
/// backwards. `speed` is in m/s along the nose.
constexpr Pedals WithAutomaticReverse(Pedals pressed, float speed) {
    constexpr float kStandstill = 0.1f;
    constexpr float kPlay = 0.1f;
    if (speed > kStandstill) return pressed;
    if (pressed.brake > kPlay) return {.throttle = -pressed.brake};
    if (pressed.throttle <= kPlay) return {};
    return speed < -kStandstill ? Pedals{.brake = pressed.throttle} : Pedals{.throttle = pressed.throttle};
}

}  // namespace Korvex
