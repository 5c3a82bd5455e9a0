/*
 * Renders scores to floats and measures the sound instead of comparing it with recordings: peak,
 * loudness, roughness and the strength of single frequencies. `Play` gives a score to a new player
 * and `Drain` pulls samples until the stream runs dry, left and right alternating. The scores are
 * either tiny ones made here or shipped pieces cut down by `Excerpt`, which keeps the rendering
 * short.
 */
#include "art/sound/score_player.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <complex>
#include <map>

#include "art/sound/sound_clip.h"

namespace art {
namespace {

using Samples = std::vector<float>;
using engine::kSampleRate;

constexpr float kMinusOneDecibel = 0.891f;
constexpr float kSilence = 0.001f;

// `portion` counts floats, not frames. A call that fills less than the buffer marks the end, so a
// stream whose size is an exact multiple needs one more call, which returns 0.
Samples Drain(engine::AudioStream& stream, std::size_t portion = 4096) {
    Samples all;
    Samples buffer(portion);
    for (std::size_t count = portion; count == portion;) {
        count = stream.Render(buffer);
        all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
    }
    EXPECT_EQ(stream.Render(buffer), 0U);
    return all;
}

Samples Play(const Score& score, std::size_t portion = 4096) {
    ScorePlayer player(std::make_shared<Score>(score));
    return Drain(player, portion);
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    // `std::max(peak, NaN)` would return `peak` and hide the NaN, so it becomes infinity, which no
    // later sample can lower.
    for (const float sample : samples)
        peak = std::isnan(sample) ? INFINITY : std::max(peak, std::abs(sample));
    return peak;
}

float RmsDecibels(std::span<const float> samples) {
    double energy = 0;
    for (const float sample : samples) energy += sample * sample;
    return static_cast<float>(10 * std::log10(energy / static_cast<double>(samples.size())));
}

/// The largest fourth difference of either channel: tiny for tones, but three times the size of any jump.
float Roughness(Samples samples) {
    // Four passes reach 4 * 2 = 8 floats ahead. The zeros let a jump at the very start or end show
    // up as one from or to silence.
    samples.insert(samples.begin(), 8, 0.0f);
    samples.insert(samples.end(), 8, 0.0f);
    for (int order = 0; order < 4; ++order) {
        // Two floats ahead is the next sample of the same channel. Working forwards, `samples[i +
        // 2]` still has its value from the pass before.
        for (std::size_t i = 0; i + 2 < samples.size(); ++i) samples[i] -= samples[i + 2];
    }
    return Peak(samples);
}

/// The amplitude of one frequency in the left channel, over the first half second.
double Strength(const Samples& samples, double hz) {
    constexpr int kFrames = kSampleRate / 2;
    constexpr double kTurn = 2 * std::numbers::pi;
    std::complex<double> sum;
    for (int i = 0; i < kFrames; ++i) {
        // A Hann window fades both ends, so a tone that does not fit evenly into half a second
        // spreads less into distant frequencies. Its mean is 1, which leaves the amplitude
        // unscaled.
        const double window = 1 - std::cos(kTurn * i / kFrames);
        sum += samples[2 * i] * window * std::polar(1.0, kTurn * hz * i / kSampleRate);
    }
    // Half of a real tone's amplitude lies at the negative frequency, hence the 2.
    return 2 * std::abs(sum) / kFrames;
}

Score OneNote(const Layer& layer, float pitch) {
    return {.level = -12,
            .tail = 0.1f,
            .length = 0.6f,
            .tracks = {{.instrument = {layer}}},
            .notes = {{.length = 0.5f, .pitch = pitch}}};
}

/// The notes that start within `seconds` of `from`, and nothing after that time.
Score Excerpt(Score score, float from, float seconds) {
    std::erase_if(score.notes,
                  [&](const Note& note) { return note.start < from || note.start > from + seconds; });
    for (Note& note : score.notes) note.start -= from;
    score.length = seconds;
    score.tail = 0.01f;
    return score;
}

/// Where the two seconds with the most notes begin.
float BusiestMoment(const Score& score) {
    std::map<int, int> counts;
    // A note at 5.3 seconds counts for slot 2, which begins at 4. Of slots with equal counts the
    // earliest wins, and the score must have at least one note.
    for (const Note& note : score.notes) ++counts[static_cast<int>(note.start / 2)];
    return 2 * static_cast<float>(
                   std::ranges::max_element(counts, {}, [](auto pair) { return pair.second; })->first);
}

TEST(ScorePlayer, EveryWaveIsInTune) {
    for (const Wave wave : {Wave::Sine, Wave::Saw, Wave::Square, Wave::Fm}) {
        for (const auto& [pitch, hz] : {std::pair{45.0f, 110.0}, {60.0f, 261.63}, {93.0f, 1760.0}}) {
            SCOPED_TRACE(fmt::format("wave {} at {} Hz", static_cast<int>(wave), hz));
            const Samples samples = Play(OneNote({.wave = wave, .fmRatio = 2, .fmIndex = {1, 5}}, pitch));
            const double strength = Strength(samples, hz);
            EXPECT_GT(strength, 0.1);
            // A pitch slightly off would move the peak towards a neighbour, and half the frequency
            // catches a note that sounds an octave low.
            for (const double other : {hz - 0.5, hz + 0.5, hz / 2})
                EXPECT_LT(Strength(samples, other), strength);
        }
    }
}

TEST(ScorePlayer, HighNotesDoNotAlias) {
    for (const Wave wave : {Wave::Saw, Wave::Square}) {
        const Samples samples = Play(OneNote({.wave = wave}, 93));
        // With a sharp edge the 23rd harmonic would fold back at a 23rd of the note's strength.
        EXPECT_LT(Strength(samples, kSampleRate - 23 * 1760), Strength(samples, 1760) / 1000);
    }
}

TEST(ScorePlayer, APileOfLoudNotesNeitherClipsNorClicks) {
    Score score{.tail = 0.1f,
                .length = 1.1f,
                .tracks = {{.instrument = {{}}, .echo = 0.5f, .reverb = 0.5f, .duck = 0.8f},
                           {.instrument = {{.envelope = {.decay = 0.01f, .sustain = 0}}}, .pumps = true}}};
    // Notes start every 7 ms and last 300 ms, so over forty sound at once. Notes 29, 59 and 89 go
    // to the track that pumps.
    for (int i = 0; i < 100; ++i) {
        score.notes.push_back({.start = 0.007f * static_cast<float>(i),
                               .length = 0.3f,
                               .pitch = static_cast<float>(40 + i % 23),
                               .track = i % 30 == 29 ? 1 : 0});
    }
    const Samples samples = Play(score);
    // Shows that the pile is loud enough to put the upper limit to the test.
    EXPECT_GT(Peak(samples), 0.8f);
    EXPECT_LT(Peak(samples), kMinusOneDecibel);
    // A single jump of 0.01 would already reach 0.03.
    EXPECT_LT(Roughness(samples), 0.03f);
}

TEST(ScorePlayer, ThePortionsAskedForDoNotChangeTheSound) {
    const Score whole = LoadScore(engine::Assets(), "music/playlist_1");
    const Score score = Excerpt(whole, BusiestMoment(whole), 0.4f);
    const Samples expected = Play(score);
    // Odd portions end between the left and the right sample of a frame. The comparison is exact,
    // so state lost between two calls would show.
    for (const std::size_t portion : {1, 63, 882, 100000})
        EXPECT_TRUE(Play(score, portion) == expected) << portion;
}

TEST(ShippedSound, EffectsAreShortAudibleAndSoftEdged) {
    for (const char* name :
         {"click", "apply_success", "failure", "success", "race_message", "race_start", "drift_score"}) {
        SCOPED_TRACE(name);
        const engine::AudioClip clip = LoadSoundClip(engine::Assets(), fmt::format("effects/{}", name));
        const Samples samples = Drain(*clip.open());
        EXPECT_LT(clip.length, 1.5f);
        EXPECT_NEAR(static_cast<double>(samples.size()) / 2, clip.length * kSampleRate, 1);
        EXPECT_GT(Peak(samples), 0.15f);
        EXPECT_LT(Peak(samples), 0.7f);
        EXPECT_LT(Peak(std::span(samples).first(32)), kSilence);
        EXPECT_LT(Peak(std::span(samples).last(32)), kSilence);
        EXPECT_TRUE(Drain(*clip.open()) == samples);
    }
}

// Ten minutes of music would be too slow to render here, so each piece is heard where it is most at risk.
TEST(ShippedSound, MusicIsLevelAtItsBusiestAndEndsInSilence) {
    for (const std::string_view name :
         {"playlist_0", "playlist_1", "playlist_2", "playlist_3", "playlist_4", "finish"}) {
        SCOPED_TRACE(name);
        const Score score = LoadScore(engine::Assets(), fmt::format("music/{}", name));
        EXPECT_GT(score.length, name == "finish" ? 20 : 60);

        const Samples busiest = Play(Excerpt(score, BusiestMoment(score), 2));
        EXPECT_LT(Peak(busiest), kMinusOneDecibel);
        EXPECT_NEAR(RmsDecibels(busiest), -16, 2.5);

        const float lastNote = std::ranges::max(score.notes, {}, &Note::start).start;
        Score ending = Excerpt(score, lastNote, score.length - lastNote);
        // `Excerpt` has cut the tail to 0.01 seconds; the piece's own tail is needed to judge how
        // it dies away.
        ending.tail = score.tail;
        const Samples samples = Play(ending);
        EXPECT_NEAR(static_cast<double>(samples.size()) / 2, ending.length * kSampleRate, 1);
        // With two channels, these floats are the last twentieth of a second.
        EXPECT_LT(Peak(std::span(samples).last(kSampleRate / 10)), kSilence);
    }
}

}  // namespace
}  // namespace art
