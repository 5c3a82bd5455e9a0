#pragma once

#include <array>

#include "engine/audio/dsp.h"

namespace platform {

struct RoadControls {
    float speed = 0;      ///< Metres a second.
    float contact = 0;    ///< The share of the wheels that are on the ground.
    float slipSpeed = 0;  ///< Metres a second at which the tyres slide over it.
    float scrape = 0;     ///< Metres a second at which the body slides along something.
};

/// Computes all that a moving car sounds of besides its engine, for an `engine::LiveSound`: squealing and
/// rolling tyres, wind, and bodywork on a wall. It is silent at rest.
class RoadVoice {
public:
    using Controls = RoadControls;

    void Steer(const Controls& controls);
    engine::Vec2 Next();

private:
    /// A band of noise.
    struct Hiss {
        float Next(float noise) { return gain * filter.Step(tuning, noise).band; }

        engine::FilterTuning tuning;
        engine::StateVariableFilter filter;
        float gain = 0;
    };

    /// Tread that sticks and lets go, at a pitch and a strength that never hold still.
    struct Squeal {
        float Next();

        engine::SineWave wave;
        float hz = 0;
        float gain = 0;
        float drift = 0;
        float judder = 0;
        float swell = 0;
    };

    void SteerTyres();

    Controls heard;  ///< Gliding towards the game's.
    engine::WhiteNoise noise;
    std::array<Squeal, 2> squeals;
    std::array<Hiss, 2> wind;
    Hiss ring;
    Hiss scrub;
    Hiss rolling;
    std::array<Hiss, 2> metal;
    float grit = 0;
    std::array<engine::OnePole, 2> air{engine::OnePole(kAirHz), engine::OnePole(kAirHz)};

    static constexpr float kAirHz = 3500;
};

}  // namespace platform
