#pragma once

#include <chrono>

namespace engine {

/// Time that only goes forward, and a way to wait for it.
class Clock {
public:
    using Duration = std::chrono::nanoseconds;

    virtual ~Clock() = default;
    virtual Duration Now() const = 0;
    virtual void SleepUntil(Duration time) = 0;
};

class SteadyClock final : public Clock {
public:
    Duration Now() const override;
    void SleepUntil(Duration time) override;
};

/// Enforces the frame limit, whatever the display's refresh rate. Some rules count per frame, so the limit
/// holds over time: lost frames are never made up for with a burst.
class FramePacer {
public:
    /// A longer frame counts as this long, so the game slows down through a stall instead of leaping.
    static constexpr float kLongestFrame = 0.1f;

    explicit FramePacer(Clock& clock);

    /// Waits until the next frame is due, and returns the seconds since the previous one began.
    float BeginFrame(int framesPerSecond);

private:
    Clock& clock;
    Clock::Duration began;
    Clock::Duration due;
};

}  // namespace engine
