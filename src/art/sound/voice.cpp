/*
 * Renders one layer of a note, a block at a time, into a shared stereo mix. The constructor lays
 * out the detuned copies across the stereo field and fixes the full gain and the lifetime.
 * AddNextBlock then sums the copies, saturates, filters and applies the envelope before it moves
 * `age` on, so its calls must run in time order. The layer and the note are read again in each
 * block through the stored pointers.
 */
#include "art/sound/voice.h"

#include <bit>

namespace art {
namespace {

constexpr float kConcertPitch = 69;
constexpr float kConcertHz = 440;
constexpr float kSlideSeconds = 0.045f;
constexpr float kVibratoHz = 5.5f;
constexpr float kVibratoOnsetSeconds = 0.15f;
constexpr float kVibratoFullSeconds = 0.5f;
constexpr float kUnisonWidth = 0.9f;
constexpr float kOctavesPerVelocity = 2;
/// After this many decay times, a note without sustain is 60 dB down.
constexpr float kAudibleDecays = 7;

/// A note that has died away ends early, to save the work.
float HeldSeconds(const Envelope& envelope, const Note& note) {
    // With sustain the note holds its whole length. Without it, a note of 2 s with attack 0.01 s
    // and decay 0.1 s is held for 0.01 + 7 * 0.1 = 0.71 s.
    if (envelope.sustain > 0) return note.length;
    return std::min(note.length, envelope.attack + kAudibleDecays * envelope.decay);
}

// Different inputs give different outputs, since the shifts and the odd factor can both be undone
// modulo 2^32. Zero stays zero.
std::uint32_t Scramble(std::uint32_t value) {
    constexpr std::uint32_t kGoldenRatio = 0x9E3779B1;
    value = (value ^ (value >> 15)) * kGoldenRatio;
    return (value ^ (value >> 13)) * kGoldenRatio;
}

// A soft clip that stays within -1 to 1: at drive 3 a sample of 1 becomes 3 / sqrt(10), about
// 0.95, while quiet samples grow nearly threefold.
void Saturate(MonoBlock& samples, float drive) {
    for (float& sample : samples) {
        const float driven = sample * drive;
        sample = driven / std::sqrt(1 + driven * driven);
    }
}

}  // namespace

Voice::Voice(const Layer& layer, const Note& note, float pan)
    : layer(&layer),
      note(&note),
      fullGain(DecibelsToGain(layer.level) * note.velocity),
      lifetime(Lifetime(layer, note)) {
    // Copies that started in step would sound like a flanger; a lone oscillator does start at zero, so that
    // every kick and bass note has the same punch.
    const bool scattered = layer.unison > 1 || layer.wave == Wave::Noise;
    // Seeding from the note itself makes its phases the same at each rendering.
    const auto seed = std::bit_cast<std::uint32_t>(note.start + layer.delay + note.pitch);
    const auto count = static_cast<float>(layer.unison);
    for (int i = 0; i < layer.unison; ++i) {
        // Evenly from -1 to 1; a lone copy takes 0, which avoids dividing by zero.
        const float offset = layer.unison > 1 ? 2 * static_cast<float>(i) / (count - 1) - 1 : 0;
        // Every second pair swaps sides, so that pitch does not simply rise from left to right:
        // four copies at -1, -1/3, 1/3 and 1 sit at -1, 1/3, -1/3 and 1.
        const float side = std::min(i, layer.unison - 1 - i) % 2 == 0 ? offset : -offset;
        const float place = std::clamp(pan + kUnisonWidth * side, -1.0f, 1.0f);
        // Uneven steps of pitch keep the copies from beating in time with each other.
        const float cents = layer.detune * offset * (0.85f + 0.15f * offset);
        // The squares of the two gains sum to 2 / count wherever the copy sits, so panning keeps
        // the power. The clamp above keeps both roots real.
        copies[i] = {.oscillator = Oscillator(scattered ? Scramble(Scramble(seed) + i) : 0),
                     .tuning = std::exp2(cents / 1200),
                     .leftGain = std::sqrt((1 - place) / count),
                     .rightGain = std::sqrt((1 + place) / count)};
    }
}

int Voice::Lifetime(const Layer& layer, const Note& note) {
    return BlocksIn(HeldSeconds(layer.envelope, note) + layer.envelope.release) + 1;
}

void Voice::AddNextBlock(StereoBlock& mix) {
    const float seconds = static_cast<float>(age) * kBlockSeconds;
    StereoBlock block = Oscillate(seconds);
    if (layer->drive > 0) {
        Saturate(block.left, layer->drive);
        Saturate(block.right, layer->drive);
    }
    if (layer->cutoff) {
        float octaves = layer->sweep.At(seconds);
        // Softer notes are duller: velocity 0.5 lowers the cutoff by one octave.
        if (layer->filter == FilterMode::LowPass) octaves += kOctavesPerVelocity * (note->velocity - 1);
        filter.Process(block, layer->filter, *layer->cutoff * std::exp2(octaves), layer->q);
    }
    const Envelope& envelope = layer->envelope;
    const float nextGain = fullGain * envelope.At(seconds + kBlockSeconds, HeldSeconds(envelope, *note));
    mix.Add(block, gain, nextGain);
    // The next block starts at the gain where this one ended, so the level does not jump between
    // blocks.
    gain = nextGain;
    ++age;
}

float Voice::Frequency(float seconds) const {
    float semitones = layer->transpose + layer->bend.At(seconds);
    if (layer->vibrato > 0) {
        const float depth = engine::InverseLerp(kVibratoOnsetSeconds, kVibratoFullSeconds, seconds);
        semitones += layer->vibrato / 100 * depth * std::sin(2 * engine::kPi * kVibratoHz * seconds);
    }
    // Pitch 69 gives 440 Hz and 81 gives 880 Hz. A layer with its own `hz` ignores the note's
    // pitch and slide, but still bends and wavers.
    if (!layer->hz) semitones += note->pitch - kConcertPitch + Sweep{note->slide, kSlideSeconds}.At(seconds);
    return layer->hz.value_or(kConcertHz) * std::exp2(semitones / 12);
}

StereoBlock Voice::Oscillate(float seconds) {
    const float centreHz = Frequency(seconds);
    const float fmIndex = layer->fmIndex.At(seconds) * note->velocity;
    const auto play = [&](Oscillator& oscillator, float hz) {
        switch (layer->wave) {
            case Wave::Saw: return oscillator.Saw(hz);
            case Wave::Square: return oscillator.Square(hz);
            case Wave::Fm: return oscillator.Fm(hz, hz * layer->fmRatio, fmIndex);
            case Wave::Noise: return oscillator.Noise();
            case Wave::Sine: break;
        }
        return oscillator.Sine(hz);
    };

    StereoBlock sum;
    for (UnisonCopy& copy : std::span(copies).first(layer->unison)) {
        const MonoBlock wave = play(copy.oscillator, centreHz * copy.tuning);
        const float leftGain = copy.leftGain;
        const float rightGain = copy.rightGain;
        for (int i = 0; i < kBlockFrames; ++i) {
            sum.left[i] += wave[i] * leftGain;
            sum.right[i] += wave[i] * rightGain;
        }
    }
    return sum;
}

}  // namespace art
