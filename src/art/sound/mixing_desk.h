#pragma once

#include <vector>

#include "art/sound/echo.h"
#include "art/sound/limiter.h"
#include "art/sound/reverb.h"
#include "art/sound/score.h"

namespace art {

/// Turns the dry sound of a score's tracks into the finished mix: levels, ducking, echo, reverb and a
/// limiter. It must not outlive the score.
class MixingDesk {
public:
    explicit MixingDesk(const Score& score);

    /// Where a track's voices add the coming block.
    StereoBlock& Input(int track);
    /// Ducks the tracks that duck; they come back within a beat.
    void Pump() { pumpLeft = 1; }
    /// Mixes and empties the inputs.
    StereoBlock Mix();

private:
    struct Channel {
        const ScoreTrack* track = nullptr;
        float gain = 1;
        StereoBlock input;
        bool isSounding = false;
    };

    std::vector<Channel> channels;
    Echo echo;
    Reverb reverb;
    engine::OnePole leftRumble{18};
    engine::OnePole rightRumble{18};
    Limiter limiter;
    float pumpStep;
    float pumpLeft = 0;  ///< Falls from 1 to 0 after a pump.
    float ducking = 0;
};

}  // namespace art
