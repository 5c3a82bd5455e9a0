#pragma once

#include <optional>
#include <vector>

#include "game/prelude.h"
#include "platform/engine_sound/engine_synthesiser.h"

namespace game {

/// Sounds each gear shift of the synthesiser on the parent object once, and flashes the exhaust flame.
///
/// Fields: `masterVolume`, `audioMixer` (a bus; by default the synthesiser's), `mufflerFireObject`.
class ShiftingSound : public Component {
protected:
    void Load(SceneFields& fields) override;
    void OnDisable() override;

    /// A new source on this object, placed and routed like the synthesiser's.
    engine::AudioSource& AddSource();
    /// Plays at a random pitch, and flashes the flame unless it flashed a moment ago.
    void PlayShift(engine::AudioSource& source, const engine::AudioClip& clip);

    Ref<platform::EngineSynthesiser> res;
    bool playOnce = false;  ///< The current shift has sounded.

private:
    Routine PlayMufflerEffect();
    void ShowFlame(bool isShown);

    float masterVolume = 1;
    std::optional<engine::AudioBus> audioMixer;
    Ref<SceneObject> mufflerFireObject;
    bool isFiring = false;
};

/// For the full synthesiser: one of `shiftingSoundClips` at random, on one source that it gives up while the
/// camera is far.
class ShiftingSoundRandom final : public ShiftingSound {
private:
    void Load(SceneFields& fields) override;
    void OnEnable() override { StartRoutine(RestoreSource()); }
    void OnFirstFrame() override { EnsureSource(); }
    void OnFrame() override;
    void OnDisable() override;

    Routine RestoreSource();
    void EnsureSource();
    void DestroySource();

    std::vector<engine::AudioClip> shiftingSoundClips;
    Ref<engine::AudioSource> shiftingSound;
};

/// For the mobile synthesiser: `shiftingSoundClip`, on a new source for every shift.
class ShiftingSound_mobile final : public ShiftingSound {
private:
    void Load(SceneFields& fields) override;
    void OnFrame() override;
    void OnDisable() override;

    engine::AudioClip shiftingSoundClip;
    std::vector<Ref<engine::AudioSource>> shiftingSounds;
};

}  // namespace game
