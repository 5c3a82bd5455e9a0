/*
 * Turns a score into interleaved stereo samples, one block at a time. The constructor makes a cue
 * for each layer of each note and sorts them by block. `Render` hands out the samples in `ready`
 * and calls `PlayBlock` when they are used up, which starts the voices that are due, mixes them
 * and fades the tail.
 */
#include "art/sound/score_player.h"

#include <algorithm>
#include <functional>
#include <queue>

namespace art {
namespace {

/// The last part of the tail fades, so that whatever still rings ends in silence.
constexpr float kFadingShareOfTail = 0.6f;

}  // namespace

ScorePlayer::ScorePlayer(std::shared_ptr<const Score> played)
    : score(std::move(played)),
      desk(*score),
      sampleCount(2 * std::llround(static_cast<double>(score->length) * engine::kSampleRate)) {
    for (const Note& note : score->notes) {
        for (const Layer& layer : score->tracks[note.track].instrument) {
            // Cues point into the score, which the player's shared pointer keeps alive.
            cues.push_back({BlocksIn(note.start + layer.delay), &layer, &note});
        }
    }
    // Cues of the same block keep the order of the score, so voices are always added up in the
    // same order.
    std::ranges::stable_sort(cues, {}, &Cue::block);
    voices.reserve(MostVoicesAtOnce());
}

std::size_t ScorePlayer::Render(std::span<float> samples) {
    const std::size_t count = std::min(samples.size(), sampleCount - samplesGiven);
    for (std::size_t done = 0; done < count;) {
        const std::size_t offset = samplesGiven % ready.size();
        // A new block is made only when the last has been handed out in full, which is why the
        // size of a request does not change the sound.
        if (offset == 0) PlayBlock();
        const std::size_t portion = std::min(count - done, ready.size() - offset);
        std::ranges::copy(std::span(ready).subspan(offset, portion), samples.subspan(done).begin());
        done += portion;
        samplesGiven += portion;
    }
    return count;
}

std::size_t ScorePlayer::MostVoicesAtOnce() const {
    std::priority_queue<int, std::vector<int>, std::greater<>> ends;
    std::size_t most = 0;
    for (const Cue& cue : cues) {
        while (!ends.empty() && ends.top() <= cue.block) ends.pop();
        ends.push(cue.block + Voice::Lifetime(*cue.layer, *cue.note));
        most = std::max(most, ends.size());
    }
    return most;
}

void ScorePlayer::PlayBlock() {
    for (; nextCue < cues.size() && cues[nextCue].block <= nextBlock; ++nextCue) {
        const Cue& cue = cues[nextCue];
        const ScoreTrack& track = score->tracks[cue.note->track];
        voices.emplace_back(*cue.layer, *cue.note, track.pan);
        if (track.pumps) desk.Pump();
    }
    for (Voice& voice : voices) voice.AddNextBlock(desk.Input(voice.TrackIndex()));
    std::erase_if(voices, std::mem_fn(&Voice::IsFinished));

    const auto fadeAt = [this](int block) {
        const float secondsLeft = score->length - static_cast<float>(block) * kBlockSeconds;
        // With a tail of 3 seconds the fade takes the last 1.8, and 0.9 seconds before the end the
        // level is 0.5 squared, or 0.25.
        const float left = engine::Clamp01(secondsLeft / (kFadingShareOfTail * score->tail));
        return left * left;
    };
    StereoBlock out;
    out.Add(desk.Mix(), fadeAt(nextBlock), fadeAt(nextBlock + 1));
    ++nextBlock;
    for (std::size_t i = 0; i < kBlockFrames; ++i) {
        ready[2 * i] = out.left[i];
        ready[2 * i + 1] = out.right[i];
    }
}

}  // namespace art
