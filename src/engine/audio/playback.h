#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

// What the game's thread and the audio thread share. Only this folder uses it.
namespace engine {

/// One playing of one clip.
struct Playback {
    AudioBus bus = AudioBus::Effects;
    bool live = false;                    ///< The game steers it as it plays, so it is computed just in time.
    std::unique_ptr<AudioStream> stream;  ///< The audio thread's, once the playback is submitted.
    std::atomic<float> volume = 1;
    std::atomic<float> pitch = 1;
    std::atomic<float> pan = 0;
    std::atomic<bool> stopped = false;   ///< Set by the voice.
    std::atomic<bool> finished = false;  ///< Set by the output, once the last sample was heard.
};

/// Takes playbacks from the voices to the output. Its lock is never held while sound is computed.
class PlaybackQueue {
public:
    void Submit(std::shared_ptr<Playback> playback);
    std::vector<std::shared_ptr<Playback>> Take();

    /// With no output to play them, voices submit nothing and go by `clock`.
    std::atomic<bool> silent = false;
    double clock = 0;  ///< Seconds of game time; the game's thread only.

private:
    std::mutex mutex;
    std::vector<std::shared_ptr<Playback>> waiting;
};

}  // namespace engine
