/*
 * Delays the sound by three blocks in a queue, so that the gain can start falling before a loud
 * block is played.
 */
#include "art/sound/limiter.h"

#include <algorithm>

namespace art {
namespace {

constexpr float kRecoverySeconds = 0.08f;

}  // namespace

StereoBlock Limiter::Process(const StereoBlock& in) {
    // Starting at the ceiling keeps `safeGain` at most 1, even for silence.
    float peak = kCeiling;
    for (int i = 0; i < kBlockFrames; ++i)
        peak = std::max({peak, std::abs(in.left[i]), std::abs(in.right[i])});
    std::shift_left(queue.begin(), queue.end(), 1);
    queue.back() = {in, kCeiling / peak};

    float next = std::min(std::lerp(gain, 1.0f, kBlockSeconds / kRecoverySeconds), queue.front().safeGain);
    // From gain 1 towards 0.5 three blocks ahead, the steps are 0.83, 0.67 and 0.5.
    for (std::size_t ahead = 1; ahead < queue.size(); ++ahead) {
        // On course to reach that block's gain just as it starts.
        next = std::min(next, std::lerp(gain, queue[ahead].safeGain, 1 / static_cast<float>(ahead)));
    }
    StereoBlock out;
    out.Add(queue.front().block, gain, next);
    gain = next;
    return out;
}

}  // namespace art
