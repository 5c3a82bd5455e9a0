#pragma once

#include <array>
#include <vector>

#include "platform/engine_sound/engine_effort.h"
#include "platform/engine_sound/exhaust.h"

namespace platform {

enum class EngineVariant {
    Full,    ///< A silencer for each pipe, left and right.
    Mobile,  ///< Both pipes share one, in the middle.
};

/// Computes an engine's sound, for an `engine::LiveSound`: each firing sends a pulse down its pipe and
/// through the silencer, and the intake, the turbo and the reverse gear are laid on top.
class EngineVoice {
public:
    using Controls = EngineControls;

    EngineVoice(const EngineCharacter& character, EngineVariant variant);

    void Steer(const Controls& controls);
    engine::Vec2 Next();

private:
    /// The firing under way. It is fixed at its start, so that no change of load can put an edge into it.
    struct Firing {
        std::size_t cylinder = 0;
        float strength = 0;
        float width = 1;  ///< Its share of the time until the next.
    };

    void Fire();
    /// The pressure at the open valve, now.
    float NextPulse();
    engine::Vec2 Exhaust(float pulse);
    float Accessories(float pulse);

    EngineCharacter character;
    EngineVariant variant;
    float exhaustGain;
    std::vector<float> cylinderStrengths;
    EngineEffort effort;

    float firingHz = 0;
    float firingPhase = 0;
    Firing firing;
    float pop = 0;     ///< What is left of the latest bang in the exhaust.
    float wander = 0;  ///< No engine holds its speed exactly.
    float fadeIn = 0;
    float gain = 0;

    engine::WhiteNoise noise;
    engine::OnePole turbulence;
    std::array<ExhaustPipe, 2> pipes;
    std::array<Silencer, 2> silencers;
    engine::FilterTuning opening;
    engine::OnePole airbox;
    engine::FilterTuning intakeTuning;
    engine::StateVariableFilter intake;
    engine::FilterTuning valveTuning;
    engine::StateVariableFilter valve;
    engine::SineWave whistle;
    engine::SineWave whine;
};

}  // namespace platform
