/*
 * Makes a car's tyre, wind and scraping noise from filtered noise and two squealing oscillators.
 * Steering smooths the controls into a private copy and sets pitches, tunings and gains from that
 * copy, never from the raw values. The samples in between just run the filters and oscillators
 * with those settings and mix them into two sides.
 */
#include "platform/engine_sound/road_voice.h"

#include "engine/audio/live_sound.h"

namespace platform {
namespace {

using engine::FilterTuning;
using engine::InverseLerp;

constexpr float kFollowRate = 18;  // 1/s
constexpr float kFastest = 90;     // m/s; nothing grows past it.

constexpr float kSquealFromSlip = 2.5f;  // m/s. Gripping tyres slip a little too.
constexpr float kSquealFullSlip = 10;
constexpr float kSquealHighestSlip = 26;
constexpr std::array kSquealHz{690.0f, 815.0f};
constexpr float kSquealRise = 0.3f;
constexpr float kSquealGain = 0.036f;
constexpr float kRingQ = 9;
constexpr float kRingGain = 0.45f;
constexpr float kScrubHz = 1300;
constexpr float kScrubGain = 0.1f;

constexpr float kRollingHz = 110;
constexpr float kRollingHzPerSpeed = 2.5f;
constexpr float kRollingGain = 0.5f;
constexpr float kWindHz = 350;
constexpr float kWindHzPerSpeed = 7;
constexpr float kWindGain = 0.24f;

constexpr float kScrapeFullSpeed = 14;
constexpr std::array kMetalHz{430.0f, 1450.0f};
constexpr float kMetalQ = 3.5f;
constexpr float kMetalGain = 0.7f;

/// Moves `value` towards `target`, at `rate` (1/s), by one steering step. Anything but a number counts as 0.
void Glide(float& value, float target, float rate) {
    // A NaN that once entered the value would stay in it for good, as each step builds on the
    // last.
    const float goal = std::isfinite(target) ? target : 0;
    value += (goal + engine::kDenormalGuard - value) * rate * engine::kSteerSeconds;
}

/// A random walk about 0, mostly within -1..1, that turns about `rate` times a second.
void Wander(float& value, float noise, float rate) {
    // Smoothing shrinks noise by about the square root of rate times step, and this factor undoes
    // that, so slow and fast walks spread equally wide. For evenly spread noise in -1..1 the
    // typical deviation comes to 0.5.
    Glide(value, noise * std::sqrt(1.5f / (rate * engine::kSteerSeconds)), rate);
}

}  // namespace

void RoadVoice::Steer(const Controls& controls) {
    Glide(heard.speed, std::min(std::abs(controls.speed), kFastest), kFollowRate);
    Glide(heard.contact, controls.contact, kFollowRate);
    Glide(heard.slipSpeed, std::min(controls.slipSpeed, kSquealHighestSlip), kFollowRate);
    Glide(heard.scrape, std::min(controls.scrape, kScrapeFullSpeed), kFollowRate);
    SteerTyres();

    const float pace = heard.speed / kFastest;
    rolling.tuning = FilterTuning(kRollingHz + kRollingHzPerSpeed * heard.speed);
    // The root brings rolling in early: at 22.5 m/s, a quarter of the fastest, it has half its
    // gain, where the wind has a quarter.
    rolling.gain = kRollingGain * heard.contact * std::sqrt(pace);
    for (Hiss& side : wind) {
        side.tuning = FilterTuning(kWindHz + kWindHzPerSpeed * heard.speed);
        side.gain = kWindGain * pace;
    }

    Wander(grit, noise.Next(), 250);
    const float grinding = heard.scrape / kScrapeFullSpeed;
    for (std::size_t i = 0; i < metal.size(); ++i) {
        metal[i].tuning = FilterTuning(kMetalHz[i] * (1 + 0.3f * grinding + 0.1f * grit), kMetalQ);
        metal[i].gain = kMetalGain * std::sqrt(grinding) * (0.3f + std::abs(grit));
    }
}

void RoadVoice::SteerTyres() {
    // A slip of 6.25 m/s gives (6.25 - 2.5) / 7.5 = 0.5.
    const float strength = InverseLerp(kSquealFromSlip, kSquealFullSlip, heard.slipSpeed);
    const float rise = 1 + kSquealRise * heard.slipSpeed / kSquealHighestSlip;
    for (std::size_t i = 0; i < squeals.size(); ++i) {
        Squeal& squeal = squeals[i];
        Wander(squeal.drift, noise.Next(), 7);
        Wander(squeal.judder, noise.Next(), 300);
        Wander(squeal.swell, noise.Next(), 25);
        squeal.hz = kSquealHz[i] * rise * (1 + 0.045f * squeal.drift + 0.05f * squeal.judder);
        // A swell below about -1.67 would turn the gain negative and flip the wave instead of
        // silencing it, hence the floor.
        squeal.gain = kSquealGain * strength * std::max(1 + 0.6f * squeal.swell, 0.0f);
    }
    // Follows the second squeal's pitch, so it has to come after the loop that sets it.
    ring.tuning = FilterTuning(squeals[1].hz, kRingQ);
    ring.gain = kRingGain * strength;
    scrub.tuning = FilterTuning(kScrubHz * rise);
    scrub.gain = kScrubGain * strength;
}

float RoadVoice::Squeal::Next() {
    const float sine = wave.Next(hz);
    // Squaring a sine doubles its frequency, and the next line triples it by the same kind of
    // identity. One oscillator thus yields three harmonics that cannot drift apart.
    const float second = 2 * sine * sine - 1;
    const float third = sine * (2 * second - 1);
    return gain * (sine + 0.45f * second + 0.18f * third);
}

engine::Vec2 RoadVoice::Next() {
    constexpr float kFarSide = 0.6f;
    // These sources are the same on both sides and sound from the centre. The wind draws separate
    // noise for each side, which makes it wide.
    const float middle = ring.Next(noise.Next()) + scrub.Next(noise.Next()) + rolling.Next(noise.Next()) +
                         metal[0].Next(noise.Next()) + metal[1].Next(noise.Next());
    const float left = squeals[0].Next();
    const float right = squeals[1].Next();
    return {engine::SoftClip(air[0].LowPass(middle + left + kFarSide * right + wind[0].Next(noise.Next()))),
            engine::SoftClip(air[1].LowPass(middle + right + kFarSide * left + wind[1].Next(noise.Next())))};
}

}  // namespace platform
