#pragma once

#include <vector>

#include "engine/core/data_node.h"

namespace art {

/// A smooth function through points that never overshoots them, and is level beyond the ends. In a file it is
/// a list of [at, value], or [at, value, crease] where the slope is to break.
struct BodyCurve {
    struct Knot {
        float at = 0;
        float value = 0;
        bool isCrease = false;
    };

    float operator()(float at) const;
    std::vector<float> Creases() const;

    std::vector<Knot> knots;  ///< In rising order. With none, the curve is 0.
};

void Decode(const engine::DataNode& node, BodyCurve& curve);

}  // namespace art
