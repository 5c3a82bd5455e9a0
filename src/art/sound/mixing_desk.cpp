/*
 * Gathers one block of sound per track through `Input`, then `Mix` turns it into one stereo block.
 * Dry sound goes to the mix and, by the track's shares, to the echo and the reverb, whose results
 * join it before the rumble filters and the limiter. `Pump` has to come before `Mix` to duck the
 * same block.
 */
#include "art/sound/mixing_desk.h"

#include <utility>

namespace art {
namespace {

constexpr float kEchoBeats = 0.75f;
constexpr float kEchoIntoReverb = 0.3f;
constexpr float kPumpBeats = 0.75f;
constexpr float kDuckAttackSeconds = 0.008f;

}  // namespace

MixingDesk::MixingDesk(const Score& score)
    : echo(kEchoBeats * score.BeatSeconds()),
      reverb(score.room),
      pumpStep(kBlockSeconds / (kPumpBeats * score.BeatSeconds())) {
    for (const ScoreTrack& track : score.tracks) {
        channels.push_back({.track = &track, .gain = DecibelsToGain(score.level + track.level)});
    }
}

StereoBlock& MixingDesk::Input(int track) {
    channels[track].isSounding = true;
    return channels[track].input;
}

StereoBlock MixingDesk::Mix() {
    const float wasDucking = ducking;
    // The square lets go quickly at first: half way through the release the target is already down
    // to 0.25.
    ducking = engine::MoveTowards(ducking, pumpLeft * pumpLeft, kBlockSeconds / kDuckAttackSeconds);
    pumpLeft = std::max(pumpLeft - pumpStep, 0.0f);

    StereoBlock mix;
    StereoBlock toEcho;
    StereoBlock toReverb;
    for (Channel& channel : channels) {
        // A channel that nobody asked for since the last mix is still empty, so it can be skipped.
        if (!std::exchange(channel.isSounding, false)) continue;
        const ScoreTrack& track = *channel.track;
        const float from = channel.gain * (1 - track.duck * wasDucking);
        const float to = channel.gain * (1 - track.duck * ducking);
        mix.Add(channel.input, from, to);
        if (track.echo > 0) toEcho.Add(channel.input, from * track.echo, to * track.echo);
        if (track.reverb > 0) toReverb.Add(channel.input, from * track.reverb, to * track.reverb);
        channel.input = {};
    }

    // Echo and reverb run even when no channel sounded, so that their tails ring on.
    const StereoBlock repeats = echo.Process(toEcho);
    mix.Add(repeats, 1, 1);
    toReverb.Add(repeats, kEchoIntoReverb, kEchoIntoReverb);
    mix.Add(reverb.Process(toReverb), 1, 1);
    for (int i = 0; i < kBlockFrames; ++i) {
        mix.left[i] = leftRumble.HighPass(mix.left[i]);
        mix.right[i] = rightRumble.HighPass(mix.right[i]);
    }
    return limiter.Process(mix);
}

}  // namespace art
