/*
 * Sleeps until each frame's deadline and measures the time between frame starts, carrying both the
 * deadline and the last start from call to call.
 */
#include "engine/core/frame_pacer.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace engine {

Clock::Duration SteadyClock::Now() const { return std::chrono::steady_clock::now().time_since_epoch(); }

void SteadyClock::SleepUntil(Duration time) {
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(time));
}

FramePacer::FramePacer(Clock& clock) : clock(clock), began(clock.Now()), due(began) {}

float FramePacer::BeginFrame(int framesPerSecond) {
    // The rate must not be zero. At 50 frames a second the period is 20 ms: waking 3 ms late keeps
    // the old schedule, waking 10 ms late starts a new one.
    const Clock::Duration period = Clock::Duration(std::chrono::seconds(1)) / framesPerSecond;
    clock.SleepUntil(due);
    const Clock::Duration now = clock.Now();

    // Counting from the deadline keeps oversleeping from lowering the rate.
    due = now - due < period / 2 ? due + period : now + period;

    const std::chrono::duration<float> elapsed = now - std::exchange(began, now);
    return std::min(elapsed.count(), kLongestFrame);
}

}  // namespace engine
