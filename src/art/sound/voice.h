#pragma once

#include <array>

#include "art/sound/filters.h"
#include "art/sound/instrument.h"
#include "art/sound/oscillator.h"
#include "art/sound/score.h"

namespace art {

/// One layer of an instrument playing one note, from silence to silence. It allocates nothing, and must not
/// outlive the layer or the note.
class Voice {
public:
    /// `pan` runs from -1 (left) to 1.
    Voice(const Layer& layer, const Note& note, float pan);

    /// How many blocks such a voice sounds for.
    static int Lifetime(const Layer& layer, const Note& note);

    void AddNextBlock(StereoBlock& mix);
    bool IsFinished() const { return age >= lifetime; }
    int TrackIndex() const { return note->track; }

private:
    struct UnisonCopy {
        Oscillator oscillator;
        float tuning = 1;
        float leftGain = 1;
        float rightGain = 1;
    };

    float Frequency(float seconds) const;
    StereoBlock Oscillate(float seconds);

    const Layer* layer;
    const Note* note;
    std::array<UnisonCopy, kMaxUnison> copies;
    ResonantFilter filter;
    float fullGain;
    float gain = 0;
    int age = 0;  ///< Blocks.
    int lifetime;
};

}  // namespace art
