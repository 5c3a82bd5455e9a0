#include "art/sound/oscillator.h"

#include "engine/core/math.h"

// Phases are integers that wrap by overflowing and the shapes have no branches, so every loop vectorises.
namespace art {
namespace {

constexpr std::uint32_t kHalfCycle = 1U << 31;
constexpr float kHighestHz = 0.45f * engine::kSampleRate;

std::uint32_t PhaseStep(float hz) {
    const float cycles = std::clamp(hz, 1.0f, kHighestHz) / engine::kSampleRate;
    return static_cast<std::uint32_t>(cycles * 2 * kHalfCycle);
}

/// Rises from 0 to 1, jumps to -1 half way through the cycle and rises to 0.
inline float Ramp(std::uint32_t phase) {
    return static_cast<float>(static_cast<std::int32_t>(phase)) / kHalfCycle;
}

/// A polynomial fit of the sine, with errors near -70 dB.
inline float SineAt(std::uint32_t phase) {
    const float x = Ramp(phase);
    const float square = x * x;
    return x * (1 - square) * (3.1395f + square * (-1.9969f + square * 0.4366f));
}

/// The ramp, with its jump spread over the sample on either side by a parabola.
inline float SawAt(std::uint32_t phase, float samplesPerHalfCycle) {
    const float x = Ramp(phase);
    const float nearness = 1 - (1 - std::abs(x)) * samplesPerHalfCycle;
    const float inside = (nearness + std::abs(nearness)) / 2;
    return x - std::copysign(inside * inside, x);
}

template <class Shape>
MonoBlock Trace(std::uint32_t& phase, std::uint32_t step, Shape shape) {
    MonoBlock out;
    std::uint32_t now = phase;
    for (int i = 0; i < kBlockFrames; ++i, now += step) out[i] = shape(now, i);
    phase = now;
    return out;
}

}  // namespace

MonoBlock Oscillator::Sine(float hz) {
    return Trace(phase, PhaseStep(hz), [](std::uint32_t now, int) { return SineAt(now); });
}

MonoBlock Oscillator::Saw(float hz) {
    const std::uint32_t step = PhaseStep(hz);
    const float samples = 1 / Ramp(step);
    return Trace(phase, step, [=](std::uint32_t now, int) { return SawAt(now, samples); });
}

MonoBlock Oscillator::Square(float hz) {
    const std::uint32_t step = PhaseStep(hz);
    const float samples = 1 / Ramp(step);
    return Trace(phase, step, [=](std::uint32_t now, int) {
        return SawAt(now, samples) - SawAt(now + kHalfCycle, samples);
    });
}

MonoBlock Oscillator::Fm(float hz, float modulatorHz, float index) {
    // The push may be several cycles, too much for an integer phase, so it is scaled down and shifted back.
    constexpr int kHeadroomBits = 8;
    const float depth = index / engine::kPi * (kHalfCycle >> kHeadroomBits);
    const MonoBlock modulator =
        Trace(modulatorPhase, PhaseStep(modulatorHz), [](std::uint32_t now, int) { return SineAt(now); });
    return Trace(phase, PhaseStep(hz), [&](std::uint32_t now, int i) {
        const auto push = static_cast<std::uint32_t>(static_cast<std::int32_t>(modulator[i] * depth));
        return SineAt(now + (push << kHeadroomBits));
    });
}

MonoBlock Oscillator::Noise() {
    constexpr std::uint32_t kMultiplier = 1664525;
    constexpr std::uint32_t kIncrement = 1013904223;
    MonoBlock out;
    for (float& sample : out) {
        phase = phase * kMultiplier + kIncrement;
        sample = Ramp(phase);
    }
    return out;
}

}  // namespace art
