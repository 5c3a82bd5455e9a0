#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace engine {

inline constexpr int kSampleRate = 44100;

/// One playing of a sound, computed as it is heard. It is used from the audio thread, so whatever the game
/// changes in it while it plays must be atomic.
class AudioStream {
public:
    virtual ~AudioStream() = default;

    /// Writes the next samples, left and right in turn, each within -1..1. Returns how many it wrote: fewer
    /// than `samples.size()` only at the end of the sound.
    virtual std::size_t Render(std::span<float> samples) = 0;
};

/// A sound that can be played any number of times. Cheap to copy: music is never held as samples.
struct AudioClip {
    std::string name;
    float length = 0;  ///< Seconds; infinite for a sound without end.
    std::function<std::unique_ptr<AudioStream>()> open;
};

}  // namespace engine
