/*
 * Runs FramePacer on a clock that moves only when told to, so the frame times come out the same on
 * every run.
 */
#include "engine/core/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

struct FakeClock : Clock {
    Duration Now() const override { return now; }
    void SleepUntil(Duration time) override {
        if (time > now) now = time + 1ms;  // Real sleeps overrun.
    }

    Duration now = 100s;
};

TEST(FramePacer, HoldsTheLimitDespiteWorkAndOversleeping) {
    for (const int limit : {30, 45, 60}) {
        FakeClock clock;
        FramePacer pacer(clock);
        double seconds = 0;
        for (int frame = 0; frame <= 10 * limit; ++frame) {
            // One call more than 10 * limit, as the first has no frame before it. If the 1 ms
            // oversleeps added up, 60 a second would be 0.6 s off after ten seconds.
            seconds += pacer.BeginFrame(limit);
            clock.now += 1ms * (frame % 12);
        }
        EXPECT_NEAR(seconds, 10, 0.002) << limit;
    }
}

TEST(FramePacer, AStallIsCutShortAndNotMadeUpFor) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.BeginFrame(60);
    clock.now += 5s;
    EXPECT_EQ(pacer.BeginFrame(60), FramePacer::kLongestFrame);
    // The tolerance covers a 1 ms oversleep, but no shortened frame that catches up.
    for (int frame = 0; frame < 3; ++frame) EXPECT_NEAR(pacer.BeginFrame(60), 1.0 / 60, 0.0011);
}

}  // namespace
}  // namespace engine
