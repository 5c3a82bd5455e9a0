/*
 * Runs each side of a block through its own state-variable filter and keeps the chosen output.
 */
#include "art/sound/filters.h"

namespace art {

void ResonantFilter::Process(StereoBlock& block, FilterMode mode, float cutoffHz, float q) {
    // Computed once, so cutoff and resonance hold still within a block.
    const engine::FilterTuning tuning(cutoffHz, q);
    const auto step = [&](engine::StateVariableFilter& filter, float in) {
        const auto [low, band, high] = filter.Step(tuning, in);
        if (mode == FilterMode::LowPass) return low;
        return mode == FilterMode::BandPass ? band : high;
    };
    // Local copies stay in registers.
    engine::StateVariableFilter leftNow = left;
    engine::StateVariableFilter rightNow = right;
    for (int i = 0; i < kBlockFrames; ++i) {
        block.left[i] = step(leftNow, block.left[i]);
        block.right[i] = step(rightNow, block.right[i]);
    }
    // The state must be stored back, or the next block would start from stale values.
    left = leftNow;
    right = rightNow;
}

}  // namespace art
