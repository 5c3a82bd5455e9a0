#pragma once

#include <array>

#include "engine/audio/delay_line.h"
#include "engine/audio/dsp.h"
#include "platform/engine_sound/engine_character.h"

namespace platform {

/// A pipe with an open end, from which each pulse comes back inverted and duller.
class ExhaustPipe {
public:
    explicit ExhaustPipe(float metres);

    /// What leaves the far end.
    float Step(float pulse);

private:
    engine::DelayLine outward;
    engine::DelayLine back;
    engine::OnePole wallLoss;
};

/// Rings at an engine's resonances, saturates and muffles. What comes out stays near -1..1.
class Silencer {
public:
    explicit Silencer(const std::array<Resonance, 3>& resonances);

    float Step(float in, const engine::FilterTuning& opening);

private:
    struct Chamber {
        engine::FilterTuning tuning;
        engine::StateVariableFilter filter;
        float gain = 0;
    };

    std::array<Chamber, 3> chambers;
    engine::OnePole steadyFlow;
    engine::OnePole rumble;
    engine::StateVariableFilter packing;
};

}  // namespace platform
