#pragma once

#include <memory>
#include <vector>

#include "art/sound/mixing_desk.h"
#include "art/sound/score.h"
#include "art/sound/voice.h"
#include "engine/audio/audio_clip.h"

namespace art {

/// Plays a score once. The samples are the same every time, in whatever portions they are asked for.
///
/// It makes room at the start for as many voices as the score ever needs at once, so `Render` neither
/// allocates nor cuts a note short.
class ScorePlayer final : public engine::AudioStream {
public:
    explicit ScorePlayer(std::shared_ptr<const Score> score);

    std::size_t Render(std::span<float> samples) override;

private:
    /// The start of one voice.
    struct Cue {
        int block = 0;
        const Layer* layer = nullptr;
        const Note* note = nullptr;
    };

    std::size_t MostVoicesAtOnce() const;
    void PlayBlock();

    std::shared_ptr<const Score> score;
    MixingDesk desk;
    std::vector<Cue> cues;  ///< In order of time.
    std::vector<Voice> voices;
    std::size_t nextCue = 0;
    int nextBlock = 0;
    std::array<float, 2 * kBlockFrames> ready{};
    std::size_t samplesGiven = 0;
    std::size_t sampleCount;
};

}  // namespace art
