#pragma once

#include <cstddef>
#include <vector>

#include "game/prelude.h"

namespace game {

/// One physics step of a car, as the replay needs it to drive the car again.
struct ReplyData {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 velocity{0};
    Vec3 angularVelocity{0};
    float throttleInput = 0, brakeInput = 0, steerInput = 0, handbrakeInput = 0;
    float replayDriftPoint = 0;
    float replayDriftLap = 0;
};

/// The samples of one race, in memory for as long as the scene lasts: about 60 bytes a step, so 15,000
/// steps (five minutes) take under a megabyte.
class ReplayTape {
public:
    void Clear() { samples.clear(); }
    void Record(const ReplyData& sample) { samples.push_back(sample); }
    std::size_t Size() const { return samples.size(); }
    bool IsEmpty() const { return samples.empty(); }
    const ReplyData& At(std::size_t step) const { return samples.at(step); }

private:
    std::vector<ReplyData> samples;
};

}  // namespace game
