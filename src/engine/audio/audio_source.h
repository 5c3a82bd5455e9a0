#pragma once

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays one clip at a time, and falls silent when disabled.
///
/// Fields: `bus` (effects or music), `volume`.
class AudioSource final : public Component {
public:
    /// Starts from the beginning, cutting off what was playing. Does nothing unless this source is running.
    void Play(const AudioClip& next);
    bool IsPlaying() const { return voice && voice->IsPlaying(); }
    /// The clip played last.
    const AudioClip& Clip() const { return clip; }

private:
    void Load(SceneFields& fields) override;
    void OnDisable() override { voice.reset(); }

    AudioBus bus = AudioBus::Effects;
    float volume = 1;
    AudioClip clip;
    std::unique_ptr<Voice> voice;
};

}  // namespace engine
