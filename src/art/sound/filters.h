#pragma once

#include "art/sound/block.h"
#include "engine/core/math.h"

namespace art {

/// A gentle filter: 6 dB an octave. Use one object for one signal and one of the two directions.
class OnePole {
public:
    explicit OnePole(float cutoffHz)
        : share(engine::Approach(2 * engine::kPi * cutoffHz, 1.0f / engine::kSampleRate)) {}

    float LowPass(float in) { return state += share * (in + kDenormalGuard - state); }
    float HighPass(float in) { return in - LowPass(in); }

private:
    float share;
    float state = 0;
};

enum class FilterMode { LowPass, BandPass, HighPass };

/// A stereo state-variable filter, 12 dB an octave, which stays stable however fast its cutoff moves.
class ResonantFilter {
public:
    void Process(StereoBlock& block, FilterMode mode, float cutoffHz, float q);

private:
    struct State {
        float band = 0;
        float low = 0;
    };

    State left;
    State right;
};

}  // namespace art
