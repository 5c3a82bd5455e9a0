#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/playback.h"

namespace engine {

/// Sound is computed and mixed 10 ms at a time.
inline constexpr int kBlockFrames = kSampleRate / 100;

/// An OpenAL source whose queue is filled from a playback. Its context must be current whenever it is used.
class StreamingSource {
public:
    explicit StreamingSource(std::shared_ptr<Playback> playback);
    ~StreamingSource();
    StreamingSource(const StreamingSource&) = delete;
    StreamingSource& operator=(const StreamingSource&) = delete;

    /// Applies the volume, refills the queue, and starts the source if it is new or has run dry. False once
    /// there is nothing more to hear.
    bool Feed(const AudioMixer& mixer);

private:
    void ReclaimPlayedBuffers();
    void QueueNextBlock();
    void Pan(std::span<float> block);

    std::shared_ptr<Playback> playback;
    float pan;                 ///< Where the last block ended.
    std::uint32_t source = 0;  ///< Stays 0 when OpenAL has none left.
    std::vector<std::uint32_t> buffers;
    std::vector<std::uint32_t> idleBuffers;
};

}  // namespace engine
