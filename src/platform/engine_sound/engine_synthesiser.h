#pragma once

#include "engine/audio/audio_source.h"
#include "engine/audio/live_sound.h"
#include "platform/engine_sound/engine_voice.h"

namespace platform {

/// Sounds an engine as its `controls` say, through the AudioSource on its object, whose fields are the 3D
/// settings and the bus. Nothing is computed while the camera is out of earshot.
///
/// Fields: `engine` (the name of a file in assets/sound/engines), `isReverseEnabled`.
class EngineSynthesiser : public engine::Component {
public:
    using Companion = engine::AudioSource;

    const EngineCharacter& Character() const { return character; }
    engine::AudioSource& Source() const;
    bool IsCameraNear() const { return Source().IsInEarshot(); }

    EngineControls controls;
    bool isReverseEnabled = true;  ///< Whether reverse gear whines.

protected:
    explicit EngineSynthesiser(EngineVariant variant) : variant(variant) {}

private:
    void Load(engine::SceneFields& fields) override;
    void OnLateFrame() override;
    void OnDisable() override;

    EngineVariant variant;
    EngineCharacter character;
    engine::LiveSound<EngineVoice> sound;
};

class FullEngineSynthesiser final : public EngineSynthesiser {
public:
    FullEngineSynthesiser() : EngineSynthesiser(EngineVariant::Full) {}
};

class MobileEngineSynthesiser final : public EngineSynthesiser {
public:
    MobileEngineSynthesiser() : EngineSynthesiser(EngineVariant::Mobile) {}
};

}  // namespace platform
