/*
 * Builds an engine's sound sample by sample out of its single firings. Steering moves the effort
 * first and derives from it the firing rate, the gain and the filter tunings, which then hold for
 * the samples up to the next steering. For each sample a phase advances, and on wrapping it starts
 * a new firing with its own cylinder, strength and width. The resulting pulse feeds both the
 * exhaust and the intake, while one noise source supplies the chance, the turbulence and the air.
 */
#include "platform/engine_sound/engine_voice.h"

#include "engine/audio/live_sound.h"
#include "engine/core/random.h"

namespace platform {
namespace {

using engine::FilterTuning;
using engine::Vec2;

/// A setting at the two ends of whatever drives it.
struct Span {
    float from;
    float to;

    float At(float share) const { return from + (to - from) * share; }
};

constexpr float kSecondsPerCycleAtOneRpm = 120;  // Every cylinder fires once in two turns.
constexpr float kFadeInSeconds = 0.06f;
constexpr float kFullGain = 0.245f;
constexpr float kWanderDepth = 0.12f;
constexpr float kWanderRate = 14;  // 1/s

constexpr Span kStrengthByLoad{0.42f, 1};
constexpr Span kPulseLengthByLoad{1.5f, 1};
constexpr Span kRoughnessByLoad{1.8f, 1};
constexpr Span kOpeningByLoad{0.4f, 1};
constexpr Span kOpeningByRevs{0.55f, 1};
constexpr float kTurbulenceHz = 2500;
constexpr float kRaspGain = 2;
constexpr float kSeparation = 0.45f;

constexpr float kMostPopsASecond = 28;
constexpr Span kPopStrength{2, 7};
constexpr float kPopDecay = 0.9975f;  // A sample: about 9 ms.

constexpr Span kIntakeHzByRevs{380, 1500};
constexpr float kIntakeQ = 2.2f;
constexpr float kIntakeGain = 2.4f;
constexpr float kIntakeHonk = 0.35f;  // The pulses themselves, beside the rush of air.
constexpr float kAirboxHz = 1200;
constexpr Span kWhistleHzByBoost{1500, 4600};
constexpr float kWhistleGain = 0.022f;
constexpr Span kValveHzByBoost{1700, 4200};
constexpr float kValveQ = 1.8f;
constexpr float kValveGain = 0.9f;
constexpr Span kWhineHzBySpeed{180, 3000};
constexpr float kWhineGain = 0.1f;
constexpr float kWhineFullAtSpeed = 0.1f;

/// Rises steeply to 1 and dies away, as `time` goes from 0 to 1.
float PulseShape(float time) {
    // The highest value of time * (1 - time)^4, reached at 0.2: 0.2 * 0.8^4 = 0.08192. Dividing by
    // it makes the peak exactly 1.
    constexpr float kPeak = 0.08192f;
    // Past 1 the even power would grow again, so the clamp keeps the pipe quiet between a narrow
    // pulse and the next firing.
    const float rest = std::max(1 - time, 0.0f);
    return time * rest * rest * rest * rest / kPeak;
}

}  // namespace

EngineVoice::EngineVoice(const EngineCharacter& character, EngineVariant variant)
    : character(character),
      variant(variant),
      exhaustGain(engine::DecibelsToGain(character.level)),
      cylinderStrengths(character.firingOrder.size()),
      turbulence(kTurbulenceHz),
      pipes{ExhaustPipe(character.pipes[0]), ExhaustPipe(character.pipes[1])},
      silencers{Silencer(character.resonances), Silencer(character.resonances)},
      airbox(kAirboxHz) {
    // Seeded with the number of cylinders, so an engine gets the same uneven cylinders, and thus
    // the same beat, each time it is built. An unevenness of 0.1 spreads them from 0.9 to 1.1.
    engine::Random tolerances(static_cast<std::uint32_t>(cylinderStrengths.size()));
    for (float& strength : cylinderStrengths) strength = 1 + character.unevenness * tolerances.Between(-1, 1);
}

void EngineVoice::Steer(const Controls& controls) {
    effort.Follow(controls, character.gearbox.idleRpm, engine::kSteerSeconds);
    wander += (noise.Next() - wander) * kWanderRate * engine::kSteerSeconds;
    // The last factor falls from 1.2 at idle to 0.2 at the limit, so the speed hunts audibly at
    // idle and holds nearly steady at high revs.
    const float rpm = effort.rpm * (1 + kWanderDepth * wander * (1.2f - effort.revShare));
    // Four cylinders at 6000 rpm give 6000 / 120 * 4 = 200 firings a second.
    firingHz = rpm / kSecondsPerCycleAtOneRpm * static_cast<float>(cylinderStrengths.size());

    fadeIn = engine::MoveTowards(fadeIn, 1, engine::kSteerSeconds / kFadeInSeconds);
    gain = fadeIn * kFullGain;
    // Load and revs multiply: with no load at idle the silencer opens to 0.4 * 0.55 = 0.22 of the
    // engine's brightness, and at full load on the limit to all of it.
    opening = FilterTuning(character.brightness * kOpeningByLoad.At(effort.load) *
                           kOpeningByRevs.At(effort.revShare));
    intakeTuning = FilterTuning(kIntakeHzByRevs.At(effort.revShare), kIntakeQ);
    valveTuning = FilterTuning(kValveHzByBoost.At(effort.boost), kValveQ);
}

Vec2 EngineVoice::Next() {
    const float pulse = NextPulse();
    return gain * (exhaustGain * Exhaust(pulse) + Accessories(pulse));
}

void EngineVoice::Fire() {
    const std::size_t cylinder = (firing.cylinder + 1) % cylinderStrengths.size();
    const float chance = 1 + character.roughness * kRoughnessByLoad.At(effort.load) * noise.Next();
    // The character gives the pulse in milliseconds. A pulse of 4 ms at full load and 200 firings
    // a second fills 0.8 of the gap; at 300 it would need 1.2, and the cap at 1 ends it just as
    // the next one starts.
    const float seconds = character.pulse / 1000 * kPulseLengthByLoad.At(effort.load);
    firing = {.cylinder = cylinder,
              .strength = cylinderStrengths[cylinder] * kStrengthByLoad.At(effort.load) * chance,
              .width = std::min(seconds * firingHz, 1.0f)};

    // Dividing by the firing rate turns pops a second into a threshold for one firing, so higher
    // revs do not bring more of them. With full crackle and overrun at 200 firings a second it is
    // 28 / 200 = 0.14.
    if (std::abs(noise.Next()) < kMostPopsASecond * character.crackle * effort.overrun / firingHz) {
        const float luck = noise.Next();
        // Squaring drops the sign and favours weak pops: a luck of 0.5 gives 2 + 5 * 0.25 = 3.25.
        // A new pop replaces what is left of the last.
        pop = kPopStrength.At(luck * luck);
    }
}

float EngineVoice::NextPulse() {
    firingPhase += firingHz * engine::kSampleSeconds;
    if (firingPhase >= 1) {
        // Keeping the remainder instead of starting from 0 holds the average pitch exact, although
        // firings seldom fall on a whole sample.
        firingPhase -= 1;
        Fire();
    }
    return firing.strength * PulseShape(firingPhase / firing.width);
}

Vec2 EngineVoice::Exhaust(float pulse) {
    const float swirl = turbulence.LowPass(noise.Next());
    pop = pop * kPopDecay + engine::kDenormalGuard;
    const float gas = pulse * (1 + kRaspGain * character.rasp * swirl);
    // Any letter but 'L' sends the firing to the right pipe.
    const bool goesLeft = character.firingOrder[firing.cylinder] == 'L';
    // Pops go down the left pipe alone, yet are heard on both sides, since each silencer is fed
    // from both pipes.
    const float left = pipes[0].Step((goesLeft ? gas : 0) + pop * swirl);
    const float right = pipes[1].Step(goesLeft ? 0 : gas);

    if (variant == EngineVariant::Mobile) return Vec2(silencers[0].Step(left + right, opening));
    const float apart = kSeparation * (left - right);
    // A wave from the left pipe enters the left silencer at 1.45 and the right one at 0.55, and
    // the other way round for the right pipe.
    return {silencers[0].Step(left + right + apart, opening),
            silencers[1].Step(left + right - apart, opening)};
}

float EngineVoice::Accessories(float pulse) {
    const float air = noise.Next();
    // Scaled by the load, so the intake falls silent when the engine is not pulling.
    const float gulp = airbox.LowPass(pulse * effort.load * (kIntakeHonk + air));
    float sum = kIntakeGain * character.intake * intake.Step(intakeTuning, gulp).band;
    if (character.turbo > 0) {
        const float spin = kWhistleGain * effort.boost * whistle.Next(kWhistleHzByBoost.At(effort.boost));
        sum += character.turbo * (spin + kValveGain * effort.blowOff * valve.Step(valveTuning, air).band);
    }
    // The effort glides to exactly 0 after reverse is left, so the whine fades out before this
    // branch is skipped.
    if (effort.reverse > 0) {
        // Doubling the sine before clipping flattens its tops, which adds the overtones of meshing
        // gears.
        const float teeth = engine::SoftClip(2 * whine.Next(kWhineHzBySpeed.At(effort.speedShare)));
        sum += kWhineGain * effort.reverse * engine::Clamp01(effort.speedShare / kWhineFullAtSpeed) * teeth;
    }
    return sum;
}

}  // namespace platform
