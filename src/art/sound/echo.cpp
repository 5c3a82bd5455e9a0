/*
 * Passes a mono mix round a ring of two delay lines, left into right and right back into left,
 * filtering it once a round.
 */
#include "art/sound/echo.h"

namespace art {
namespace {

constexpr float kFeedback = 0.55f;

}  // namespace

Echo::Echo(float seconds) : left(static_cast<int>(seconds * engine::kSampleRate)), right(left) {}

StereoBlock Echo::Process(const StereoBlock& in) {
    StereoBlock out;
    for (int i = 0; i < kBlockFrames; ++i) {
        out.left[i] = left.Read();
        out.right[i] = right.Read();
        // The right side's echo, already weakened once, loses another 45% here.
        const float fed = (in.left[i] + in.right[i]) / 2 + kFeedback * out.right[i];
        left.Write(highCut.LowPass(lowCut.HighPass(fed)));
        right.Write(kFeedback * out.left[i]);
    }
    return out;
}

}  // namespace art
