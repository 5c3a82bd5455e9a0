/*
 * Loads an engine's character from its YAML file and keeps its live sound matched to the controls.
 * Each late frame steers the sound first and then looks at the source, which is stopped out of
 * earshot and started again, with a clip from the same sound, once the camera is near.
 */
#include "platform/engine_sound/engine_synthesiser.h"

#include "engine/scene/loading/scene_fields.h"
#include "engine/scene/world.h"

namespace platform {

engine::AudioSource& EngineSynthesiser::Source() const { return *engine::Ref(Object().Get<Companion>()); }

void EngineSynthesiser::Load(engine::SceneFields& fields) {
    const engine::DataNode& name = fields.TakeRequired("engine");
    const std::string file = "sound/engines/" + name.Text() + ".yaml";
    if (!GetWorld().assets.Has(file)) name.Fail("there is no engine called '" + name.Text() + "'");
    character = GetWorld().assets.ReadData(file).As<EngineCharacter>();
    // Replaces the default of 7000, so that the limiter and the share of revs are measured against
    // this engine's own gearbox.
    controls.revLimit = character.gearbox.maxRpm;
    fields.Read("isReverseEnabled", isReverseEnabled);
}

void EngineSynthesiser::OnLateFrame() {
    sound.Steer(controls);
    engine::AudioSource& source = Source();
    if (!source.IsInEarshot()) {
        source.Stop();
    } else if (!source.IsPlaying()) {
        source.Play(sound.Clip("engine", character, variant));
    }
}

void EngineSynthesiser::OnDisable() {
    if (auto* source = Object().Get<Companion>()) source->Stop();
}

}  // namespace platform
