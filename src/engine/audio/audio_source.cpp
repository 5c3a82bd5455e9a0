#include "engine/audio/audio_source.h"

#include "engine/scene/loading/scene_fields.h"

namespace engine {

void AudioSource::Play(const AudioClip& next) {
    if (!IsRunning()) return;
    if (!voice) {
        voice = Service<AudioDevice>().CreateVoice(bus);
        voice->SetVolume(volume);
    }
    clip = next;
    voice->Play(clip);
}

void AudioSource::Load(SceneFields& fields) {
    if (const DataNode* name = fields.Take("bus")) {
        bus = Choose<AudioBus>(*name, {{"effects", AudioBus::Effects}, {"music", AudioBus::Music}});
    }
    fields.Read("volume", volume);
}

}  // namespace engine
