#pragma once

#include <optional>
#include <vector>

#include "art/sound/filters.h"
#include "engine/core/data_node.h"

namespace art {

inline constexpr int kMaxUnison = 7;

enum class Wave { Sine, Saw, Square, Fm, Noise };

/// Loudness over the life of a note. Written [attack, decay, sustain, release].
struct Envelope {
    float attack = 0.005f;  ///< Seconds.
    float decay = 1;        ///< Seconds to get about two thirds of the way down to `sustain`.
    float sustain = 1;
    float release = 0.05f;  ///< Seconds from the end of the note to silence.

    float At(float seconds, float heldSeconds) const;
};

/// An offset that is at its full amount when a note starts, and dies away. Written [amount, seconds].
struct Sweep {
    float amount = 0;
    float seconds = 1;

    float At(float time) const { return amount == 0 ? 0 : amount * std::exp(-time / seconds); }
};

/// One voice of an instrument: oscillators, then drive, a filter and an envelope.
struct Layer {
    Wave wave = Wave::Sine;
    float level = 0;  ///< Decibels.
    float delay = 0;  ///< Seconds after the start of the note.
    Envelope envelope;

    std::optional<float> hz;  ///< A fixed pitch, for drums.
    float transpose = 0;      ///< Semitones.
    Sweep bend;               ///< Semitones.
    float vibrato = 0;        ///< Cents; it sets in as the note is held.

    int unison = 1;    ///< Copies of the oscillator, spread from left to right.
    float detune = 0;  ///< Cents by which the outermost copies are off.

    float fmRatio = 1;  ///< Of the modulator's frequency to the note's.
    Sweep fmIndex;      ///< Radians.
    float drive = 0;    ///< Gain into a soft clipper; 0 for none.

    FilterMode filter = FilterMode::LowPass;
    std::optional<float> cutoff;  ///< Hertz; empty for no filter. A low-pass closes further on soft notes.
    float q = 0.7f;
    Sweep sweep;  ///< Octaves of cutoff.
};

/// Layers that all sound for every note.
using Instrument = std::vector<Layer>;

void Decode(const engine::DataNode& node, Layer& layer);

}  // namespace art
