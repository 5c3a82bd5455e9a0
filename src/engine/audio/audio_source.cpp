/*
 * Plays a clip through a Voice of its own and steers that voice's volume, pitch and pan at the end
 * of every frame while it plays. The steering starts from the listener's offset, which the tracker
 * turns into a gain, a pitch and a pan.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/bounded_fields.h"
#include "engine/render/camera.h"
#include "engine/scene/loading/scene_fields.h"

namespace engine {

void Decode(const DataNode& node, AudioBus& bus) {
    bus = Choose<AudioBus>(node, {{"effects", AudioBus::Effects}, {"music", AudioBus::Music}});
}

void AudioSource::Play(const AudioClip& next) {
    if (!IsRunning()) return;
    clip = next;
    voice = Service<AudioDevice>().CreateVoice(bus);
    // Starts afresh, so that movement tracked for the last clip doesn't carry over into this one.
    tracker = {};
    // Comes before Play, so that the first samples already have the right volume and pan.
    SteerVoice(0);
    voice->Play(clip);
}

void AudioSource::Load(SceneFields& fields) {
    fields.Read("bus", bus);
    fields.Read("volume", volume);
    fields.Read("pitch", pitch);
    if (const DataNode* mode = fields.Take("rolloffMode")) {
        spatial.rolloffMode = Choose<RolloffMode>(
            *mode, {{"logarithmic", RolloffMode::Logarithmic}, {"linear", RolloffMode::Linear}});
    }
    ReadWithin(fields, "minDistance", spatial.minDistance, 0.01f, 10000);
    // Must follow minDistance, which is its lower limit.
    ReadWithin(fields, "maxDistance", spatial.maxDistance, spatial.minDistance, 10000);
    ReadWithin(fields, "spatialBlend", spatial.spatialBlend, 0, 1);
    ReadWithin(fields, "dopplerLevel", spatial.dopplerLevel, 0, 5);
}

void AudioSource::OnLateFrame() {
    if (IsPlaying()) SteerVoice(Time().frameSeconds);
}

void AudioSource::SteerVoice(float seconds) {
    const Placement place =
        spatial.spatialBlend > 0 ? tracker.Update(spatial, OffsetFromListener(), seconds) : Placement{};
    voice->SetVolume(volume * place.gain);
    voice->SetPitch(pitch * place.pitch);
    voice->SetPan(place.pan);
}

Vec3 AudioSource::OffsetFromListener() {
    // Looks for the main camera again once the remembered one is gone or no longer running.
    if (!listener || !listener->IsRunning()) listener = Camera::Main(GetWorld());
    if (!listener) return Vec3(0);
    const SceneObject& ear = listener->Object();
    // Turns the offset into the camera's own axes, so the pan changes when the camera turns on the
    // spot.
    return glm::inverse(ear.Rotation()) * (Object().Position() - ear.Position());
}

}  // namespace engine
