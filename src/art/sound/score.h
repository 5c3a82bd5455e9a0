#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "art/sound/instrument.h"
#include "engine/core/assets.h"

namespace art {

/// An instrument and its place in the mix: a track of the score, not of a race.
struct ScoreTrack {
    std::string name;
    Instrument instrument;
    float level = 0;   ///< Decibels.
    float pan = 0;     ///< From -1 (left) to 1.
    float gate = 1;    ///< The share of its written length for which a note is held.
    float echo = 0;    ///< The share sent to the echo.
    float reverb = 0;  ///< The share sent to the reverb.
    float duck = 0;    ///< The share of its level that it gives up at each note of a pumping track.
    bool pumps = false;
};

struct Note {
    float start = 0;   ///< Seconds.
    float length = 0;  ///< Seconds.
    float pitch = 0;   ///< Semitones, with middle C at 60.
    float slide = 0;   ///< Semitones from its pitch at which it sets out.
    float velocity = 1;
    int track = 0;
};

/// A piece of music or a sound effect, with every note written out.
struct Score {
    std::string title;
    float tempo = 120;  ///< Beats a minute.
    float level = 0;    ///< Decibels.
    float room = 2;     ///< Seconds for the reverb to fall by 60 dB.
    float tail = 3;     ///< Seconds that it rings on after the last note ends.
    float length = 0;   ///< Seconds, with the tail.
    std::vector<ScoreTrack> tracks;
    std::vector<Note> notes;

    float BeatSeconds() const { return 60 / tempo; }
};

/// Reads sound/`name`.yaml, whose form assets/sound/README.md describes. Throws `DataError`.
Score LoadScore(const engine::Assets& assets, std::string_view name);

}  // namespace art
