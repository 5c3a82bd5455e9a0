#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/voice.h"

namespace engine {

class OpenAlOutput;

/// Where the game's sound goes.
class AudioDevice {
public:
    enum class Output {
        /// Opened and fed on a thread of its own, so neither a slow driver nor a slow frame holds up the
        /// other.
        /// With no usable sound device it logs one line and goes on as None.
        Speakers,
        Loopback,  ///< Mixed by Advance into a recording.
        None,      ///< Nothing is computed; a voice plays for its clip's length on Advance's clock.
    };

    explicit AudioDevice(Output output);
    ~AudioDevice();

    AudioMixer& Mixer() { return mixer; }
    std::unique_ptr<Voice> CreateVoice(AudioBus bus);

    /// Call it once per frame.
    void Advance(float seconds);
    /// What Loopback mixed since the last call, left and right in turn, at kSampleRate.
    std::vector<float> TakeRecording();

private:
    void FeedSpeakers(const std::stop_token& stop);

    AudioMixer mixer;
    std::shared_ptr<PlaybackQueue> queue;
    std::unique_ptr<OpenAlOutput> loopback;
    long long mixedFrames = 0;
    std::vector<float> recording;
    std::jthread feeder;  ///< Last, so that it ends before what it uses.
};

}  // namespace engine
