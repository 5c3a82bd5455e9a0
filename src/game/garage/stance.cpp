/*
 * Eases the wheels exponentially from where they are shown to where the record wants them, so the
 * pace does not depend on the frame rate.
 */
#include "game/garage/stance.h"

#include <cmath>

namespace game {
namespace {

constexpr float kTimeConstant = 0.06f;  ///< Seconds; three of them cover 95% of the way.
constexpr float kCloseMetres = 0.0005f;
constexpr float kCloseDegrees = 0.02f;

float Toward(float shown, float target, float share, float close) {
    const float next = shown + (target - shown) * share;
    // Landing exactly lets a caller stop by testing for equality.
    return std::abs(target - next) < close ? target : next;
}

}  // namespace

Stance StanceOf(const CarData& car) {
    return {car.tireFrontOffset, car.tireRearOffset, car.tireFrontCamber, car.tireRearCamber};
}

Stance Approach(const Stance& shown, const Stance& target, float seconds) {
    // A frame of 0.06 seconds gives 1 - 1/e, about 63% of the gap; a negative time counts as zero.
    const float share = 1 - std::exp(-std::max(seconds, 0.0f) / kTimeConstant);
    return {Toward(shown.frontOffset, target.frontOffset, share, kCloseMetres),
            Toward(shown.rearOffset, target.rearOffset, share, kCloseMetres),
            Toward(shown.frontCamber, target.frontCamber, share, kCloseDegrees),
            Toward(shown.rearCamber, target.rearCamber, share, kCloseDegrees)};
}

}  // namespace game
