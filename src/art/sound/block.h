#pragma once

#include <array>
#include <cmath>

#include "engine/audio/dsp.h"

namespace art {

/// The synthesiser always works in blocks of this many frames, whatever its listener asks for. Notes start,
/// and envelopes are evaluated, only between blocks: every 0.7 ms, which is finer than the ear's timing.
inline constexpr int kBlockFrames = 32;
inline constexpr float kBlockSeconds = static_cast<float>(kBlockFrames) / engine::kSampleRate;

using engine::DecibelsToGain;
using engine::kDenormalGuard;

using MonoBlock = std::array<float, kBlockFrames>;

struct StereoBlock {
    MonoBlock left{};
    MonoBlock right{};

    /// Mixes in `source` at a gain that moves evenly across the block, so that a change makes no click.
    void Add(const StereoBlock& source, float fromGain, float toGain) {
        const StereoBlock in = source;  // A copy cannot alias this block, which lets the loop vectorise.
        const float step = (toGain - fromGain) / kBlockFrames;
        for (int i = 0; i < kBlockFrames; ++i) {
            const float gain = fromGain + step * static_cast<float>(i + 1);
            left[i] += in.left[i] * gain;
            right[i] += in.right[i] * gain;
        }
    }
};

inline int BlocksIn(float seconds) { return static_cast<int>(std::lround(seconds / kBlockSeconds)); }

}  // namespace art
