#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

struct Playback;
class PlaybackQueue;

/// Plays one clip at a time; AudioDevice::CreateVoice makes one. It belongs to the game's thread and may be
/// destroyed at any time, even after its device. Whatever ends a sound early fades it over a few
/// milliseconds.
class Voice {
public:
    Voice(std::shared_ptr<PlaybackQueue> queue, AudioBus bus);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// Cuts off what was playing. The clip is opened here, and need not outlive the call; its stream may live
    /// a moment longer than the voice, so it must own what it reads. An endless effect is computed about 50
    /// ms before it is heard, anything else about 200 ms.
    void Play(const AudioClip& clip);
    void Stop();
    bool IsPlaying() const;
    /// A factor from 0 to 1, for what is playing and what follows.
    void SetVolume(float linear);
    /// A factor from 0.5 to 2 on speed and pitch alike.
    void SetPitch(float factor);
    /// From -1 (the left side only) to 1; at 0 both sides are heard as they are.
    void SetPan(float side);

private:
    std::shared_ptr<PlaybackQueue> queue;
    AudioBus bus;
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    std::shared_ptr<Playback> playback;
    double endTime = 0;  ///< On the queue's clock.
};

}  // namespace engine
