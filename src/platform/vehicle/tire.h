#pragma once

#include "engine/core/math.h"

namespace Korvex {

/// What is asked of a tyre in one step. Its vectors lie on the ground: x to the wheel's right, y ahead of it.
struct TireDemand {
    engine::Vec2 velocity{0};  ///< Of the wheel over the ground.
    float grip = 0;            ///< N: the most that it can give.
    float peakSlipAngle = 0;   ///< Radians at which it gives all of that.
    float drive = 0;           ///< N; backwards when negative.
    float brake = 0;           ///< N.
    float wheelspin = 0;       ///< m/s, on top of what the drive needs.
    float lockSlip = 0;        ///< m/s, on top of what the brake needs.
};

struct TireResponse {
    engine::Vec2 force{0};
    float forwardSlip = 0;  ///< m/s by which the tread outruns the ground.
};

/// A rolling or sliding tyre. Its force opposes its slip, so spinning or locking it costs sideways grip.
TireResponse RollTire(const TireDemand& demand);

/// A tyre that stands. Slip alone gives no force at rest, so on a slope it would creep; this one holds as a
/// spring does, up to its grip.
class StandingTire {
public:
    /// The force for one step; `carried` is in kg.
    engine::Vec2 Hold(engine::Vec2 velocity, float grip, float carried);
    void Release() { stretch = engine::Vec2(0); }

private:
    engine::Vec2 stretch{0};
};

/// The factor on a tyre's grip: a little camber adds some, and a lot takes some away.
float CamberGrip(float degrees);

}  // namespace Korvex
