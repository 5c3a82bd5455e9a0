#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

// The small parts that synthesisers are made of. Each takes one step a sample.
namespace engine {

inline constexpr float kSampleSeconds = 1.0f / kSampleRate;

/// Added to feedback loops: a tail left to decay reaches denormal numbers, which are very slow.
inline constexpr float kDenormalGuard = 1e-15f;

inline float DecibelsToGain(float decibels) { return std::pow(10.0f, decibels / 20); }

/// Leaves small values alone and bends large ones, so that none passes -1..1.
inline float SoftClip(float in) { return in / std::sqrt(1 + in * in); }

/// A gentle filter: 6 dB an octave. Use one object for one signal and one of the two directions.
class OnePole {
public:
    explicit OnePole(float cutoffHz) : share(Approach(2 * kPi * cutoffHz, kSampleSeconds)) {}

    float LowPass(float in) { return state += share * (in + kDenormalGuard - state); }
    float HighPass(float in) { return in - LowPass(in); }

private:
    float share;
    float state = 0;
};

/// The coefficients of a StateVariableFilter. Too costly to make anew for every sample.
struct FilterTuning {
    static constexpr float kLowestHz = 20;
    static constexpr float kHighestHz = 18000;

    explicit FilterTuning(float hz = kHighestHz, float q = 0.7f) : damping(1 / q) {
        const float warped = std::tan(kPi * std::clamp(hz, kLowestHz, kHighestHz) / kSampleRate);
        bandHold = 1 / (1 + warped * (warped + damping));
        bandFeed = warped * bandHold;
        lowFeed = warped * bandFeed;
    }

    float damping;
    float bandHold;
    float bandFeed;
    float lowFeed;
};

/// 12 dB an octave, and stable however fast its tuning moves.
class StateVariableFilter {
public:
    struct Outputs {
        float low;
        float band;  ///< At full strength at the tuned frequency, whatever the q.
        float high;
    };

    Outputs Step(const FilterTuning& tuning, float in) {
        const float error = in - lowState;
        const float band = tuning.bandHold * bandState + tuning.bandFeed * error;
        const float low = lowState + tuning.bandFeed * bandState + tuning.lowFeed * error;
        bandState = 2 * band - bandState;
        lowState = 2 * low - lowState;
        return {low, tuning.damping * band, in - tuning.damping * band - low};
    }

private:
    float bandState = 0;
    float lowState = 0;
};

class WhiteNoise {
public:
    /// Within -1..1.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<std::int32_t>(state)) * 0x1p-31f;
    }

private:
    std::uint32_t state = 1;
};

/// A sine that may change its pitch at any sample.
class SineWave {
public:
    float Next(float hz) {
        phase += hz * kSampleSeconds;
        if (phase >= 1) phase -= 1;
        return std::sin(2 * kPi * phase);
    }

private:
    float phase = 0;
};

}  // namespace engine
