#pragma once

#include <memory>
#include <span>

#include "engine/audio/playback.h"

namespace engine {

/// An open OpenAL device with everything that plays on it. It belongs to one thread.
class OpenAlOutput {
public:
    /// Asks for a short output buffer, and keeps the sound libraries from printing their own complaints. It
    /// sets environment variables, so call it before starting the thread that opens the speakers.
    static void ConfigureDrivers();

    /// The default sound device, or null when there is none. May take seconds.
    static std::unique_ptr<OpenAlOutput> OpenSpeakers();
    /// A device that mixes only when Mix is called. Throws std::runtime_error when OpenAL has none.
    static std::unique_ptr<OpenAlOutput> OpenLoopback();
    ~OpenAlOutput();

    /// Starts what was submitted, refills what is playing and drops what has ended.
    void Feed(PlaybackQueue& queue, const AudioMixer& mixer);
    /// False once the device was unplugged.
    bool IsConnected() const;
    /// Loopback only: mixes the next samples, left and right in turn.
    void Mix(std::span<float> samples);

private:
    struct State;
    explicit OpenAlOutput(std::unique_ptr<State> state);

    std::unique_ptr<State> state;
};

}  // namespace engine
