#pragma once

#include "engine/core/data_node.h"

namespace engine {

enum class Ease { Linear, InCubic, OutCubic, InOutSine, InCirc, OutCirc, InBack, OutBack, InOutBack };

/// Maps progress from 0 to 1 along a curve. Both ends are exact; the back curves overshoot in between.
float Eased(Ease ease, float t);

/// Written like "out-back".
void Decode(const DataNode& node, Ease& out);

}  // namespace engine
