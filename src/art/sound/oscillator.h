#pragma once

#include <cstdint>

#include "art/sound/block.h"

namespace art {

/// Makes the next block of a wave that swings about -1..1. The edges of saw and square are rounded, so that
/// high notes do not alias.
class Oscillator {
public:
    Oscillator() = default;
    /// `start` is the phase, with 2^32 to a cycle, and the seed of the noise.
    explicit Oscillator(std::uint32_t start) : phase(start) {}

    MonoBlock Sine(float hz);
    MonoBlock Saw(float hz);
    MonoBlock Square(float hz);
    /// A sine whose phase is pushed about by a second one, by up to `index` radians.
    MonoBlock Fm(float hz, float modulatorHz, float index);
    MonoBlock Noise();

private:
    std::uint32_t phase = 0;
    std::uint32_t modulatorPhase = 0;
};

}  // namespace art
