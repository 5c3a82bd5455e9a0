#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>

#include "engine/audio/audio_clip.h"

// Measurements of sound, given as left and right samples in turn.
namespace test {

inline float Peak(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

/// RMS in dBFS; not a number if any sample is not.
inline double Decibels(std::span<const float> samples) {
    double power = 1e-20;
    for (const float sample : samples) power += sample * sample / static_cast<double>(samples.size());
    return 10 * std::log10(power);
}

/// From one sample to the next on the same side: a click is a large one.
inline float LargestStep(std::span<const float> samples) {
    float step = 0;
    for (std::size_t i = 2; i < samples.size(); ++i)
        step = std::max(step, std::abs(samples[i] - samples[i - 2]));
    return step;
}

/// The amplitude of that frequency on the left (0) or the right (1).
inline double Strength(std::span<const float> samples, double hertz, std::size_t side = 0) {
    const std::complex<double> turn = std::polar(1.0, 2 * std::numbers::pi * hertz / engine::kSampleRate);
    std::complex<double> sum;
    for (std::size_t i = side; i < samples.size(); i += 2) sum = sum * turn + static_cast<double>(samples[i]);
    return 4 * std::abs(sum) / static_cast<double>(samples.size());
}

}  // namespace test
