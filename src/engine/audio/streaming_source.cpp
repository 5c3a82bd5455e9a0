#include "engine/audio/streaming_source.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr int kLiveBlocks = 5;
constexpr int kPreparedBlocks = 20;
constexpr float kHighestGain = 10;  // +20 dB

ALint SourceValue(ALuint source, ALenum name) {
    ALint value = 0;
    alGetSourcei(source, name, &value);
    return value;
}

}  // namespace

StreamingSource::StreamingSource(std::shared_ptr<Playback> played)
    : playback(std::move(played)),
      pan(playback->pan),
      buffers(playback->live ? kLiveBlocks : kPreparedBlocks) {
    alGenBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    idleBuffers = buffers;
    alGenSources(1, &source);
    // Left and right reach the speakers as they are, not as two sounds placed in a room.
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(source, AL_MAX_GAIN, kHighestGain);
}

StreamingSource::~StreamingSource() {
    alDeleteSources(1, &source);
    alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    playback->stream.reset();
    playback->finished = true;
}

bool StreamingSource::Feed(const AudioMixer& mixer) {
    if (source == 0) return false;
    // Read before reclaiming: restarting a source that ran dry in between would repeat its played buffers.
    const bool running = SourceValue(source, AL_SOURCE_STATE) == AL_PLAYING;

    if (playback->stopped) {
        // Stopping a source clicks, whereas a change of gain is ramped; the queue then runs out unheard.
        alSourcef(source, AL_GAIN, 0);
        playback->stream.reset();
        return running;
    }

    alSourcef(source, AL_GAIN, playback->volume * mixer.Gain(playback->bus));
    alSourcef(source, AL_PITCH, playback->pitch);
    ReclaimPlayedBuffers();
    // A long queue is filled over several calls, so that it starts promptly and starves no other.
    for (int i = 0; i < kLiveBlocks && playback->stream && !idleBuffers.empty(); ++i) QueueNextBlock();

    if (idleBuffers.size() == buffers.size()) return false;
    if (!running) alSourcePlay(source);
    return true;
}

void StreamingSource::ReclaimPlayedBuffers() {
    for (int played = SourceValue(source, AL_BUFFERS_PROCESSED); played > 0; --played) {
        alSourceUnqueueBuffers(source, 1, &idleBuffers.emplace_back());
    }
}

void StreamingSource::QueueNextBlock() {
    std::array<float, 2 * kBlockFrames> samples{};
    const std::size_t written = playback->stream->Render(samples);
    if (written < samples.size()) playback->stream.reset();
    const auto frames = static_cast<ALsizei>(written / 2);
    if (frames == 0) return;
    Pan(samples);

    const ALuint buffer = idleBuffers.back();
    idleBuffers.pop_back();
    alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, samples.data(), frames * 2 * ALsizei{sizeof(float)},
                 kSampleRate);
    alSourceQueueBuffers(source, 1, &buffer);
}

/// OpenAL places no source that has direct channels. The move is spread over the block, or it would click.
void StreamingSource::Pan(std::span<float> block) {
    const float target = playback->pan;
    if (pan == 0 && target == 0) return;
    const float step = (target - pan) / kBlockFrames;
    for (std::size_t i = 0; i < block.size(); i += 2) {
        pan += step;
        block[i] *= std::min(1 - pan, 1.0f);
        block[i + 1] *= std::min(1 + pan, 1.0f);
    }
    pan = target;
}

}  // namespace engine
