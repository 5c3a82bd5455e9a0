#pragma once

#include <span>
#include <vector>

#include "art/sound/catalogue.h"
#include "art/sound/notation.h"
#include "art/sound/score.h"

namespace art {

/// What the sections of a score are made from.
struct Material {
    Catalogue<Chord> chords{"chord"};
    Catalogue<Phrase> phrases{"phrase"};
};

/// A stretch of a piece, with the phrases of every track laid over its chords.
struct Section {
    int bars = 1;
    std::vector<Note> notes;  ///< Timed in steps from its start, not in seconds.
};

/// Throws `DataError`.
Section ArrangeSection(const engine::DataNode& node, const Material& material,
                       std::span<const ScoreTrack> tracks);

}  // namespace art
