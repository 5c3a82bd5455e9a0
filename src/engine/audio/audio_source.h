#pragma once

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/spatial.h"
#include "engine/core/data_node.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

void Decode(const DataNode& node, AudioBus& bus);  ///< effects or music.

/// Plays one clip at a time, heard from the main camera, and falls silent when disabled. Changes to its
/// settings are heard from the end of the frame.
///
/// Fields: `bus`, `volume`, `pitch`, and those of SpatialSettings (`rolloffMode` is logarithmic or linear).
class AudioSource final : public Component {
public:
    /// Starts from the beginning, cutting off what was playing. Does nothing unless this source is running.
    void Play(const AudioClip& next);
    void Stop() { voice.reset(); }
    bool IsPlaying() const { return voice && voice->IsPlaying(); }
    /// The clip played last.
    const AudioClip& Clip() const { return clip; }
    /// The main camera is within the maximum distance, or there is none.
    bool IsInEarshot() { return glm::length(OffsetFromListener()) < spatial.maxDistance; }

    AudioBus bus = AudioBus::Effects;  ///< Takes effect at the next Play.
    float volume = 1;
    float pitch = 1;
    SpatialSettings spatial;

private:
    void Load(SceneFields& fields) override;
    void OnLateFrame() override;
    void OnDisable() override { Stop(); }

    void SteerVoice(float seconds);
    Vec3 OffsetFromListener();

    AudioClip clip;
    std::unique_ptr<Voice> voice;
    SpatialTracker tracker;
    Ref<Camera> listener;
};

}  // namespace engine
