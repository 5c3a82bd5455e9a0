#pragma once

#include "art/sound/block.h"

namespace art {

enum class FilterMode { LowPass, BandPass, HighPass };

/// A state-variable filter on each side of a block.
class ResonantFilter {
public:
    void Process(StereoBlock& block, FilterMode mode, float cutoffHz, float q);

private:
    engine::StateVariableFilter left;
    engine::StateVariableFilter right;
};

}  // namespace art
