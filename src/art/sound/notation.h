#pragma once

#include <string_view>
#include <vector>

#include "engine/core/data_node.h"

// The written form of notes; assets/sound/README.md explains it to a musician. Time is counted in steps,
// which are sixteenth notes, and pitch in semitones with middle C at 60.
namespace art {

inline constexpr int kStepsPerBeat = 4;
inline constexpr int kStepsPerBar = 16;

struct Chord {
    int bass = 0;
    std::vector<int> voicing;  ///< Never empty.
};

/// A note as written. Its pitch may be counted from the chord that it comes to be played over.
struct WrittenNote {
    enum class Anchor { None, Bass, ChordNote, WholeChord };

    float step = 0;
    float steps = 1;
    Anchor anchor = Anchor::None;
    int chordNote = 0;  ///< Index into the voicing.
    int semitones = 0;  ///< Above the anchor, or the pitch itself.
    float velocity = 1;
    bool slides = false;  ///< From the note before.
};

struct Phrase {
    std::vector<WrittenNote> notes;
    int bars = 0;
};

/// Each of these throws `DataError`. A phrase or a beat is one line of whole bars, or a list of such lines.
Phrase ParsePhrase(const engine::DataNode& node);
Phrase ParseBeat(const engine::DataNode& node);
Chord ParseChord(const engine::DataNode& node);

/// The pieces of a text between its spaces. They point into `text`.
std::vector<std::string_view> Words(std::string_view text);

}  // namespace art
