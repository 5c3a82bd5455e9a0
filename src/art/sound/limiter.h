#pragma once

#include <array>

#include "art/sound/block.h"

namespace art {

/// Keeps every sample under a ceiling without clipping: it holds the sound back by 2 ms, and turns it down
/// smoothly before a peak comes out.
class Limiter {
public:
    static constexpr float kCeiling = 0.86f;  ///< -1.3 dB, which leaves room for peaks between samples.

    StereoBlock Process(const StereoBlock& in);

private:
    struct Waiting {
        StereoBlock block;
        float safeGain = 1;
    };

    std::array<Waiting, 4> queue;  ///< Oldest first.
    float gain = 1;
};

}  // namespace art
