/*
 * Turns the description of a section into a flat list of notes timed in steps. For each line of a
 * track, ReadLine joins phrases into written notes, SplitAtChanges cuts those that follow the
 * chords, and Anchors turns each into one or more pitches. AddLine appends the results, and Swell
 * then scales their velocities. Chords are held as pointers into the material, which must stay
 * alive while a section is arranged. Notes end up grouped by line, not sorted by time.
 */
#include "art/sound/arranger.h"

#include <utility>

#include "engine/core/bounded_fields.h"
#include "engine/core/text.h"

namespace art {
namespace {

using engine::DataNode;

constexpr int kMaxBars = 256;

/// The chord at every step of a progression, which repeats.
using Harmony = std::vector<const Chord*>;

Harmony ReadHarmony(const DataNode& node, const Material& material) {
    Harmony harmony;
    for (const std::string_view bar : Words(node.Text())) {
        const auto names = engine::Split(bar, ',');
        for (std::size_t step = 0; step < kStepsPerBar; ++step) {
            // The names share the bar evenly: two names change halfway through, and in a bar of 16
            // steps three would start at steps 0, 6 and 11.
            harmony.push_back(&material.chords.Get(names[step * names.size() / kStepsPerBar], node));
        }
    }
    return harmony;
}

/// Joins the phrases of a line such as "groove*3 fill", and repeats the result to fill the section.
std::vector<WrittenNote> ReadLine(const DataNode& line, const Material& material, int bars) {
    std::vector<const Phrase*> phrases;
    int lineBars = 0;
    for (const std::string_view word : Words(line.Text())) {
        const std::size_t star = word.find('*');
        // Without a star, `star` is `npos` and `substr` takes the whole word.
        const Phrase& phrase = material.phrases.Get(word.substr(0, star), line);
        // A count that cannot be parsed becomes 0, which the next check rejects.
        const int times = star == word.npos ? 1 : engine::ParseNumber<int>(word.substr(star + 1)).value_or(0);
        if (times < 1 || times > kMaxBars) line.Fail(fmt::format("'{}' has no proper count", word));
        phrases.insert(phrases.end(), times, &phrase);
        lineBars += times * phrase.bars;
    }
    // Zero must be tested first, since a remainder by zero is undefined. With one-bar phrases,
    // "groove*3 fill" makes 4 bars, which fits a section of 8 but not one of 6.
    if (lineBars == 0 || bars % lineBars != 0) {
        line.Fail(fmt::format("{} bars do not fit a section of {}", lineBars, bars));
    }

    std::vector<WrittenNote> notes;
    // The inner loop advances `bar`. The check above ensures that it moves and that the last
    // repeat ends exactly at `bars`.
    for (int bar = 0; bar < bars;) {
        for (const Phrase* phrase : phrases) {
            // A copy, since the same phrase is shifted again for its next repeat.
            for (WrittenNote note : phrase->notes) {
                note.step += static_cast<float>(bar * kStepsPerBar);
                notes.push_back(note);
            }
            bar += phrase->bars;
        }
    }
    return notes;
}

// Wraps round, so a progression may be shorter than the section. `harmony` must not be empty.
const Chord* ChordAt(const Harmony& harmony, float step) {
    return harmony[static_cast<std::size_t>(step) % harmony.size()];
}

/// A note that follows the chords is struck again at each change, or it would clash with the new chord.
std::vector<WrittenNote> SplitAtChanges(const std::vector<WrittenNote>& written, const Harmony& harmony) {
    std::vector<WrittenNote> notes;
    for (const WrittenNote& note : written) {
        notes.push_back(note);
        // With no chords, the note passes through unsplit and Anchors reports the problem.
        if (note.anchor == WrittenNote::Anchor::None || harmony.empty()) continue;
        const float end = note.step + note.steps;
        for (int whole = static_cast<int>(note.step) + 1; static_cast<float>(whole) < end; ++whole) {
            const auto step = static_cast<float>(whole);
            // Compares pointers, so naming the same chord again is no change and the note rings
            // on.
            if (ChordAt(harmony, step) == ChordAt(harmony, step - 1)) continue;
            // Ends the current piece here and starts another that lasts to the original end. A
            // note at step 2 lasting 4, with a change at step 4, becomes 2 to 4 and 4 to 6.
            notes.back().steps = step - notes.back().step;
            notes.push_back(note);
            notes.back().step = step;
            notes.back().steps = end - step;
        }
    }
    return notes;
}

/// The pitches that the note's `semitones` are counted from.
std::span<const int> Anchors(const WrittenNote& note, const Harmony& harmony, const DataNode& line) {
    // Static, because the returned span points at it. A single zero makes `semitones` the pitch
    // itself.
    static constexpr std::array kNone{0};
    if (note.anchor == WrittenNote::Anchor::None) return kNone;
    if (harmony.empty()) line.Fail("this follows the chords, but the section has none");

    const Chord& chord = *ChordAt(harmony, note.step);
    if (note.anchor == WrittenNote::Anchor::Bass) return {&chord.bass, 1};
    if (note.anchor == WrittenNote::Anchor::WholeChord) return chord.voicing;
    if (std::cmp_greater_equal(note.chordNote, chord.voicing.size())) {
        line.Fail(
            fmt::format("this plays note {} of a chord of {}", note.chordNote + 1, chord.voicing.size()));
    }
    return {&chord.voicing[note.chordNote], 1};
}

int TrackIndex(const DataNode& name, std::span<const ScoreTrack> tracks) {
    const auto found = std::ranges::find(tracks, name.Text(), &ScoreTrack::name);
    if (found == tracks.end()) name.Fail(fmt::format("there is no track called '{}'", name.Text()));
    return static_cast<int>(found - tracks.begin());
}

void AddLine(Section& section, int track, const DataNode& line, const Material& material,
             const Harmony& harmony) {
    // The last pitch added from this line, so slides never cross from one line to another.
    std::optional<int> previous;
    for (const WrittenNote& note : SplitAtChanges(ReadLine(line, material, section.bars), harmony)) {
        for (const int anchor : Anchors(note, harmony, line)) {
            const int pitch = anchor + note.semitones;
            // `slide` is the way back to the previous pitch: going from 60 to 64 gives -4. The
            // first note has nothing to slide from and gets 0.
            section.notes.push_back(
                {.start = note.step,
                 .length = note.steps,
                 .pitch = static_cast<float>(pitch),
                 .slide = static_cast<float>(note.slides ? previous.value_or(pitch) - pitch : 0),
                 .velocity = note.velocity,
                 .track = track});
            previous = pitch;
        }
    }
}

void Swell(Section& section, int track, const DataNode& range) {
    const auto ends = engine::ExactItems(range, 2);
    const float from = NumberWithin(ends[0], 0.0f, 1.5f);
    const float to = NumberWithin(ends[1], 0.0f, 1.5f);
    const auto steps = static_cast<float>(section.bars * kStepsPerBar);
    for (Note& note : section.notes) {
        // The factor is taken at the note's start and holds for its whole length. From 0.5 to 1, a
        // note halfway through is scaled by 0.75.
        if (note.track == track) note.velocity *= std::lerp(from, to, note.start / steps);
    }
}

}  // namespace

Section ArrangeSection(const DataNode& node, const Material& material, std::span<const ScoreTrack> tracks) {
    engine::FieldReader fields(node);
    Section section;
    // Has to come before the lines, which are checked against it and repeated to fill it.
    ReadWithin(fields, "bars", section.bars, 1, kMaxBars);
    Harmony harmony;
    if (const DataNode* chords = fields.Take("chords")) harmony = ReadHarmony(*chords, material);

    for (const auto& [name, line] : fields.TakeRequired("play").Entries()) {
        AddLine(section, TrackIndex(name, tracks), line, material, harmony);
    }
    // Has to follow the lines, since a swell changes only notes already in the section.
    if (const DataNode* swells = fields.Take("swell")) {
        for (const auto& [name, range] : swells->Entries()) Swell(section, TrackIndex(name, tracks), range);
    }
    fields.Finish();
    return section;
}

}  // namespace art
