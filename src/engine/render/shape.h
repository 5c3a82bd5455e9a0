#pragma once

#include "engine/core/math.h"

namespace engine {

struct RoundedRect {
    Rect rect;
    float radius = 0;  ///< Limited to half the shorter side, so a large one makes a pill or a circle.
    /// Leans the shape like italic text: x shifts by this much per unit of y from the centre.
    float slant = 0;
};

/// The share of a shape that is drawn, for bars and gauges.
struct Portion {
    enum class Sweep { Rightwards, Upwards, Clockwise };  ///< Clockwise starts at the top.

    bool operator==(const Portion&) const = default;

    Sweep sweep = Sweep::Rightwards;
    float amount = 1;
};

}  // namespace engine
