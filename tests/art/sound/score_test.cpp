/*
 * Loads one short score again and again, each time with a single piece of its text replaced, and
 * checks either the notes that come out or the complaint. `LoadEdited` writes the changed text to
 * a temporary folder laid over the assets, and `Describe` turns the loaded notes into one line of
 * text, so a case is just a row of strings.
 */
#include "art/sound/score.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace art {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// At this tempo a step lasts an eighth of a second.
constexpr std::string_view kScore = R"(tempo: 120
tail: 1
instruments: {lead: [{wave: sine}]}
tracks: {lead: {level: 0}}
chords: {Am: A1 C4 E4, G: G1 B3 D4}
beats: {beat: X... .... z... ....}
phrases:
  tune:
    - C4:4 r:12
sections:
  verse: {bars: 2, chords: 'Am Am,G', play: {lead: tune}}
form: verse
)";

/// Loads `kScore` with one piece of its text replaced.
Score LoadEdited(std::string_view from, std::string_view to) {
    std::string text(kScore);
    // Replaces only the first match, and `from` must occur in `kScore`: `replace` throws when
    // `find` returns npos.
    text.replace(text.find(from), from.size(), to);
    const test::TempDir folder;
    folder.Write("sound/piece.yaml", text);
    return LoadScore(engine::Assets().OverlaidWith(folder.Path()), "piece");
}

/// Each note as pitch@step:steps, with ~slide and *velocity where it has them.
std::string Describe(const Score& score) {
    std::vector<std::string> words;
    for (const Note& note : score.notes) {
        // Seconds become steps: 0.5 * 8 = 4. This holds at tempo 120 alone, so the cases that use
        // it leave the tempo as it is.
        std::string word = fmt::format("{}@{}:{}", note.pitch, note.start * 8, note.length * 8);
        if (note.slide != 0) word += fmt::format("~{}", note.slide);
        if (note.velocity != 1) word += fmt::format("*{}", note.velocity);
        words.push_back(word);
    }
    return fmt::to_string(fmt::join(words, " "));
}

TEST(Score, WritesOutWhatTheNotationSays) {
    struct Case {
        std::string_view from, to, notes;
    };
    // In the first case Bb3 has no length and takes over the 2 before it; A4 gets 4 steps plus 2
    // held over the bar line, and C5 slides from 3 semitones below. In the second, `b` is the
    // chord's first note, A1 = 33, and `2'` the second of the others an octave up, 64 + 12 = 76.
    // In the third, the held bass changes to 31 at step 24, where G begins.
    for (const auto& [from, to, notes] : std::initializer_list<Case>{
             {"C4:4 r:12", "F#4:2 Bb3 r:8 A4!:4 | _:2 ~C5?:14", "66@0:2 58@2:2 69@12:6*1.25 72@18:14~-3*0.6"},
             {"C4:4 r:12", "b:8 2' | b+7 ch", "33@0:8 76@8:8 40@16:8 59@24:8 62@24:8"},
             {"C4:4 r:12", "b:16 | _:12 r:4", "33@0:24 31@24:4"},
             {"lead: tune", "lead: beat tune", "60@0:1*1.25 60@8:1*0.6 60@8.5:1*0.6 60@16:4"},
             {"form: verse", "form: verse verse+2", "60@0:4 60@16:4 62@32:4 62@48:4"},
             {"tune}", "tune*2}, swell: {lead: [0.5, 1]}", "60@0:4*0.5 60@16:4*0.75"},
             {"level: 0", "gate: 0.5", "60@0:2 60@16:2"},
             {"C4:4 r:12", "C4:1 D4 r:14 | r:16\nswing: 0.25", "60@0:1.25 62@1.25:0.75"}}) {
        EXPECT_EQ(Describe(LoadEdited(from, to)), notes) << to;
    }
}

TEST(Score, ReportsAMistakeWithItsFileAndLine) {
    struct Case {
        std::string_view from, to;
        int line;
        std::string_view complaint;
    };
    for (const Case& c :
         std::initializer_list<Case>{{"tempo: 120", "tempo: 0", 1, "not within"},
                                     {"tail: 1", "use: nothing", 2, "sound/nothing.yaml"},
                                     {"wave: sine", "wave: sine, unison: 8", 3, "not within"},
                                     {"wave: sine", "wave: sine, lowpass: 80", 3, "lowpass"},
                                     {"tracks: {lead", "tracks: {bass", 4, "no instrument called 'bass'"},
                                     {"A1 C4 E4", "A1", 5, "a chord is"},
                                     {"z...", "y...", 6, "'y' is not a drum stroke"},
                                     {"{beat:", "{tune:", 8, "already a phrase called 'tune'"},
                                     {"C4:4", "H4:4", 9, "'H4:4' is not a note"},
                                     {"C4:4", "C4:x", 9, "no proper length"},
                                     {"C4:4", "C4:3", 9, "15 steps"},
                                     {"C4:4", "_:4", 9, "no note to hold"},
                                     {"C4:4", "3:4", 11, "note 3 of a chord of 2"},
                                     {"Am,G'", "Am,F'", 11, "no chord called 'F'"},
                                     {"lead: tune", "lead: tune*3", 11, "3 bars do not fit"},
                                     {"lead: tune", "drums: tune", 11, "no track called 'drums'"},
                                     {"form: verse", "form: verse coda", 12, "no section called 'coda'"}}) {
        EXPECT_THAT([&] { LoadEdited(c.from, c.to); },
                    testing::ThrowsMessage<engine::DataError>(AllOf(
                        HasSubstr(fmt::format("sound/piece.yaml:{}:", c.line)), HasSubstr(c.complaint))))
            << c.to;
    }
}

}  // namespace
}  // namespace art
