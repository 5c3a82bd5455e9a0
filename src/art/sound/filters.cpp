#include "art/sound/filters.h"

namespace art {
namespace {

constexpr float kLowestCutoffHz = 20;
constexpr float kHighestCutoffHz = 18000;

}  // namespace

void ResonantFilter::Process(StereoBlock& block, FilterMode mode, float cutoffHz, float q) {
    const float hz = std::clamp(cutoffHz, kLowestCutoffHz, kHighestCutoffHz);
    const float tuning = std::tan(engine::kPi * hz / engine::kSampleRate);
    const float damping = 1 / q;
    const float bandHold = 1 / (1 + tuning * (tuning + damping));
    const float bandFeed = tuning * bandHold;
    const float lowFeed = tuning * bandFeed;

    const auto step = [&](State& state, float in) {
        const float error = in - state.low;
        const float band = bandHold * state.band + bandFeed * error;
        const float low = state.low + bandFeed * state.band + lowFeed * error;
        state = {2 * band - state.band, 2 * low - state.low};
        if (mode == FilterMode::LowPass) return low;
        return mode == FilterMode::BandPass ? damping * band : in - damping * band - low;
    };
    // Local copies stay in registers.
    State leftNow = left;
    State rightNow = right;
    for (int i = 0; i < kBlockFrames; ++i) {
        block.left[i] = step(leftNow, block.left[i]);
        block.right[i] = step(rightNow, block.right[i]);
    }
    left = leftNow;
    right = rightNow;
}

}  // namespace art
