/*
 * Carries pulses through a pipe as travelling waves and then colours them in a silencer. A pipe is
 * a pair of delay lines, one for each direction, whose reflection feeds the next outward wave.
 */
#include "platform/engine_sound/exhaust.h"

namespace platform {
namespace {

constexpr float kSpeedOfSoundInHotGas = 480;  // m/s
// Negative to invert the wave, and smaller than 1 so that the echoes die away.
constexpr float kReflection = -0.42f;
constexpr float kWallLossHz = 1800;
constexpr float kLowestHz = 30;
constexpr float kStraightThrough = 0.35f;

int FramesAlong(float metres) {
    return static_cast<int>(metres / kSpeedOfSoundInHotGas * engine::kSampleRate);
}

}  // namespace

ExhaustPipe::ExhaustPipe(float metres)
    : outward(FramesAlong(metres)), back(FramesAlong(metres)), wallLoss(kWallLossHz) {}

float ExhaustPipe::Step(float pulse) {
    // Both lines are read before they are written, so a pulse takes the whole delay to arrive.
    const float arriving = outward.Read();
    outward.Write(pulse + back.Read());
    back.Write(kReflection * wallLoss.LowPass(arriving));
    return arriving;
}

Silencer::Silencer(const std::array<Resonance, 3>& resonances) : steadyFlow(kLowestHz), rumble(kLowestHz) {
    std::ranges::transform(resonances, chambers.begin(), [](const Resonance& resonance) {
        return Chamber{engine::FilterTuning(resonance.hz, resonance.q), {}, resonance.gain};
    });
}

float Silencer::Step(float in, const engine::FilterTuning& opening) {
    const float wave = steadyFlow.HighPass(in);
    float sum = kStraightThrough * wave;
    for (Chamber& chamber : chambers) sum += chamber.gain * chamber.filter.Step(chamber.tuning, wave).band;
    // Clipping a lopsided wave shifts its mean, which this second high-pass takes out again.
    return packing.Step(opening, rumble.HighPass(engine::SoftClip(sum))).low;
}

}  // namespace platform
