#pragma once

#include <vector>

#include "art/sound/block.h"
#include "art/sound/filters.h"
#include "engine/audio/delay_line.h"

namespace art {

/// A hall: all-pass filters smear the sound, then eight delay lines feed it to each other.
class Reverb {
public:
    /// `seconds` is the time to fall by 60 dB.
    explicit Reverb(float seconds);

    /// Returns the reverberation alone.
    StereoBlock Process(const StereoBlock& in);

private:
    struct Path {
        engine::DelayLine line;
        engine::OnePole air;
        float gain = 0;
    };

    float Diffuse(float sample);

    engine::OnePole lowCut{280};  ///< Bass in a reverb is only mud.
    std::vector<engine::DelayLine> diffusers;
    std::vector<Path> paths;
};

}  // namespace art
