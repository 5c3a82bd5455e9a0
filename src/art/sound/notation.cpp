/*
 * Turns written music into phrases and chords, and fails at the node that holds the mistake.
 * `ParseBars` walks the lines and bars for both phrases and beats, and leaves the meaning of a bar
 * to a callback that appends notes and returns the steps it filled. Words of a phrase go through
 * `ParseNote`, which peels marks off both ends of a view until only the anchor or pitch is left.
 * `ParsePitch` serves both notes and chords.
 */
#include "art/sound/notation.h"

#include <fmt/format.h>

#include <optional>
#include <span>

#include "engine/core/text.h"

namespace art {
namespace {

using engine::DataNode;

constexpr int kOctave = 12;
constexpr int kMiddleC = 60;
constexpr float kAccent = 1.25f;
constexpr float kSoft = 0.6f;
constexpr float kGhost = 0.35f;

bool TakeFirst(std::string_view& text, char mark) {
    const bool found = text.starts_with(mark);
    if (found) text.remove_prefix(1);
    return found;
}

bool TakeLast(std::string_view& text, char mark) {
    const bool found = text.ends_with(mark);
    if (found) text.remove_suffix(1);
    return found;
}

/// What follows `mark`, which is cut from `text` with it.
std::optional<std::string_view> TakeAfter(std::string_view& text, char mark) {
    const std::size_t at = text.find(mark);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view tail = text.substr(at + 1);
    text = text.substr(0, at);
    return tail;
}

std::optional<int> ParseWithin(std::string_view text, int low, int high) {
    const auto number = engine::ParseNumber<int>(text);
    return number && *number >= low && *number <= high ? number : std::nullopt;
}

std::optional<int> ParsePitch(std::string_view text) {
    // The place of a letter in this string is its distance from C in semitones: D is at 2, F at 5
    // and B at 11. The spaces stand for the black keys.
    constexpr std::string_view kLetters = "C D EF G A B";
    const std::size_t letter = text.empty() ? std::string_view::npos : kLetters.find(text.front());
    if (letter == std::string_view::npos) return std::nullopt;
    text.remove_prefix(1);
    const int accidental = TakeFirst(text, '#') ? 1 : -static_cast<int>(TakeFirst(text, 'b'));
    const auto octave = ParseWithin(text, 0, 8);
    if (!octave) return std::nullopt;
    // The octave is raised by one so that C4 comes to 5 * 12 + 0 = 60, and Bb3 to 4 * 12 + 11 - 1
    // = 58.
    return (*octave + 1) * kOctave + static_cast<int>(letter) + accidental;
}

/// A note without its place and length.
std::optional<WrittenNote> ParseNote(std::string_view text) {
    WrittenNote note;
    // Marks come off from the outside in, so they are only understood in this order: slide, name,
    // interval, octave marks, `?` and `!`. For example, "~b+7'!" is an accented slide to 12 + 7 =
    // 19 semitones above the bass.
    note.slides = TakeFirst(text, '~');
    if (TakeLast(text, '!')) note.velocity = kAccent;
    if (TakeLast(text, '?')) note.velocity = kSoft;
    while (TakeLast(text, '\'')) note.semitones += kOctave;
    if (const auto interval = TakeAfter(text, '+')) {
        const auto semitones = ParseWithin(*interval, 0, 2 * kOctave);
        if (!semitones) return std::nullopt;
        note.semitones += *semitones;
    }

    if (text == "b") {
        note.anchor = WrittenNote::Anchor::Bass;
    } else if (text == "ch") {
        // The small "b" above cannot be mistaken for the pitch B, as pitch letters are capitals
        // and need an octave.
        note.anchor = WrittenNote::Anchor::WholeChord;
    } else if (const auto number = ParseWithin(text, 1, 9)) {
        note.anchor = WrittenNote::Anchor::ChordNote;
        // Musicians count chord notes from 1 and the voicing is indexed from 0. Whether the chord
        // has that many notes cannot be checked here, since the chord is not known yet.
        note.chordNote = *number - 1;
    } else if (const auto pitch = ParsePitch(text)) {
        note.semitones += *pitch;
    } else {
        return std::nullopt;
    }
    return note;
}

/// Calls `addBar(line, text, phrase)`, which returns the steps that the bar filled, for every bar.
template <class AddBar>
Phrase ParseBars(const DataNode& node, AddBar addBar) {
    Phrase phrase;
    for (const DataNode& line : node.Is(DataNode::Kind::List) ? node.Items() : std::span(&node, 1)) {
        for (const std::string_view bar : engine::Split(line.Text(), '|')) {
            // `phrase.bars` still counts only the finished bars here, so the callback can use it
            // as the index of the bar that it fills.
            const float steps = addBar(line, bar, phrase);
            if (steps != kStepsPerBar) {
                line.Fail(
                    fmt::format("the bar '{}' has {} steps, not {}", engine::Trim(bar), steps, kStepsPerBar));
            }
            ++phrase.bars;
        }
    }
    // An empty list gets here without a single bar.
    if (phrase.bars == 0) node.Fail("expected at least one bar");
    return phrase;
}

}  // namespace

Phrase ParsePhrase(const DataNode& node) {
    // Both of these outlive a bar, so a length or a held note carries over bar lines and from one
    // line of the list to the next. In "C4:8 D4 | _ E4", every word lasts 8 steps and D4 is held
    // for 16.
    float length = kStepsPerBeat;
    bool sounding = false;
    return ParseBars(node, [&](const DataNode& line, std::string_view bar, Phrase& phrase) {
        float filled = 0;
        for (const std::string_view word : Words(bar)) {
            std::string_view name = word;
            if (const auto written = TakeAfter(name, ':'))
                length = engine::ParseNumber<float>(*written).value_or(0);
            // This also catches a length that is not a number, which was turned into 0 above.
            if (length <= 0) line.Fail(fmt::format("'{}' has no proper length", word));

            if (name == "_") {
                if (!sounding) line.Fail(fmt::format("'{}' has no note to hold", word));
                // There is a last note to extend, because `sounding` is only set once a note has
                // been added, and a rest clears it.
                phrase.notes.back().steps += length;
            } else if (name == "r") {
                sounding = false;
            } else {
                auto note = ParseNote(name);
                if (!note) line.Fail(fmt::format("'{}' is not a note", word));
                note->step = static_cast<float>(phrase.bars * kStepsPerBar) + filled;
                note->steps = length;
                phrase.notes.push_back(*note);
                sounding = true;
            }
            filled += length;
        }
        return filled;
    });
}

Phrase ParseBeat(const DataNode& node) {
    return ParseBars(node, [](const DataNode& line, std::string_view bar, Phrase& phrase) {
        float filled = 0;
        const auto hit = [&](float velocity, float late = 0) {
            const float step = static_cast<float>(phrase.bars * kStepsPerBar) + filled + late;
            phrase.notes.push_back({.step = step, .semitones = kMiddleC, .velocity = velocity});
        };
        for (const char mark : bar) {
            switch (mark) {
                // A space skips the count below, whereas a dot breaks out of the switch and uses
                // up a step in silence.
                case ' ': continue;
                case '.': break;
                case 'X': hit(kAccent); break;
                case 'x': hit(1); break;
                case 'o': hit(kSoft); break;
                case 'g': hit(kGhost); break;
                case 'z':
                    hit(kSoft);
                    // The second stroke falls half a step later, but the pair fills one step: as
                    // the last mark of a bar, `z` strikes at 15 and 15.5.
                    hit(kSoft, 0.5f);
                    break;
                default: line.Fail(fmt::format("'{}' is not a drum stroke", mark));
            }
            ++filled;
        }
        return filled;
    });
}

Chord ParseChord(const DataNode& node) {
    std::vector<int> pitches;
    for (const std::string_view word : Words(node.Text())) {
        const auto pitch = ParsePitch(word);
        if (!pitch) node.Fail(fmt::format("'{}' is not a note", word));
        pitches.push_back(*pitch);
    }
    if (pitches.size() < 2) node.Fail("a chord is a bass note and at least one note above it");
    // The first note is the bass and the others keep their written order, so "C3 E3 G3 B3" gives
    // bass 48 and voicing 52, 55, 59. The check above is what keeps the voicing from being empty.
    return {pitches.front(), {pitches.begin() + 1, pitches.end()}};
}

std::vector<std::string_view> Words(std::string_view text) {
    auto words = engine::Split(text, ' ');
    // Neighbouring spaces, and those beside a bar line, leave empty pieces that would be taken for
    // faulty notes.
    std::erase(words, std::string_view());
    return words;
}

}  // namespace art
