/*
 * Watches the synthesiser's shifting flag and plays a clip when it rises, together with a short
 * exhaust flash. The base class makes the sources, sets the pitch and runs the flame; the derived
 * classes decide when to play and how long a source lives. One keeps a single source and gives it
 * up while the camera is far, and the other makes one for each shift and destroys it once it is
 * silent.
 */
#include "game/race/vehicle/shifting_sound.h"

#include "art/sound/sound_clip.h"
#include "engine/scene/loading/scene_fields.h"
#include "engine/scene/world.h"

namespace game {
namespace {

constexpr float kLowestPitch = 0.8f;
constexpr float kHighestPitch = 1.2f;
constexpr float kFlameSeconds = 0.1f;
constexpr float kShortestPause = 0.1f;
constexpr float kLongestPause = 1;
constexpr float kRestoreSeconds = 0.05f;
constexpr const char* kFlameRoutine = "PlayMufflerEffect";

}  // namespace

void ShiftingSound::Load(SceneFields& fields) {
    // The synthesiser is looked for on the direct parent only; with no parent `res` stays empty
    // and loading fails below.
    if (const SceneObject* parent = Object().Parent()) res = parent->Get<platform::EngineSynthesiser>();
    if (!res) fields.Node().Fail("a shifting sound belongs on a child of an engine synthesiser");
    fields.Read("masterVolume", masterVolume);
    fields.Read("audioMixer", audioMixer);
    fields.Link("mufflerFireObject", mufflerFireObject);
}

void ShiftingSound::OnDisable() {
    // A flash that is cut short must neither stay lit nor block every later one.
    StopRoutines(kFlameRoutine);
    if (std::exchange(isFiring, false)) ShowFlame(false);
}

engine::AudioSource& ShiftingSound::AddSource() {
    const engine::AudioSource& model = res->Source();
    auto& source = Object().Add<engine::AudioSource>();
    source.spatial = model.spatial;
    source.bus = audioMixer.value_or(model.bus);
    source.volume = masterVolume;
    return source;
}

void ShiftingSound::PlayShift(engine::AudioSource& source, const engine::AudioClip& clip) {
    source.pitch = GetWorld().random.Between(kLowestPitch, kHighestPitch);
    source.Play(clip);
    StartRoutine(PlayMufflerEffect(), kFlameRoutine);
}

Routine ShiftingSound::PlayMufflerEffect() {
    // The flag covers both the flash and the random pause after it. A shift that comes within 0.2
    // to 1.1 seconds of the last flash, depending on that pause, is heard but shows no flame.
    if (std::exchange(isFiring, true)) co_return;
    ShowFlame(true);
    co_await Seconds(kFlameSeconds);
    ShowFlame(false);
    co_await Seconds(GetWorld().random.Between(kShortestPause, kLongestPause));
    isFiring = false;
}

void ShiftingSound::ShowFlame(bool isShown) {
    // The flame object is optional; without one the routine runs its course and shows nothing.
    if (mufflerFireObject) mufflerFireObject->SetActive(isShown);
}

void ShiftingSoundRandom::Load(SceneFields& fields) {
    ShiftingSound::Load(fields);
    const engine::DataNode& names = fields.TakeRequired("shiftingSoundClips");
    for (const engine::DataNode& name : names.Items()) {
        shiftingSoundClips.push_back(art::LoadSoundClip(GetWorld().assets, name.Text()));
    }
    if (shiftingSoundClips.empty()) names.Fail("there must be at least one clip");
}

void ShiftingSoundRandom::OnFrame() {
    // Returns before `playOnce` is updated, so the flag keeps its value from the last frame on
    // which the camera was near.
    if (!res->IsCameraNear()) {
        DestroySource();
        return;
    }
    // Stores this frame's flag and returns the previous one. False then true plays the sound, true
    // then true is the same shift going on, and a false readies it for the next.
    const bool hasSounded = std::exchange(playOnce, res->controls.isShifting);
    if (!playOnce || hasSounded) return;

    if (shiftingSound) {
        const int choice = GetWorld().random.Index(static_cast<int>(shiftingSoundClips.size()));
        PlayShift(*shiftingSound, shiftingSoundClips[choice]);
    } else {
        // With no source, as after a far spell, this shift stays silent; the source is made 0.05
        // seconds later and serves the following ones.
        StartRoutine(RestoreSource());
    }
}

void ShiftingSoundRandom::OnDisable() {
    ShiftingSound::OnDisable();
    DestroySource();
}

Routine ShiftingSoundRandom::RestoreSource() {
    co_await Seconds(kRestoreSeconds);
    EnsureSource();
}

void ShiftingSoundRandom::EnsureSource() {
    // Enabling, the first frame and a shift without a source can all lead here, so the test keeps
    // it to one source at a time.
    if (!shiftingSound) shiftingSound = &AddSource();
}

void ShiftingSoundRandom::DestroySource() {
    if (shiftingSound) shiftingSound->Destroy();
    // Cleared at once, so that `EnsureSource` sees that a new source is needed.
    shiftingSound = {};
}

void ShiftingSound_mobile::Load(SceneFields& fields) {
    ShiftingSound::Load(fields);
    shiftingSoundClip =
        art::LoadSoundClip(GetWorld().assets, fields.TakeRequired("shiftingSoundClip").Text());
}

void ShiftingSound_mobile::OnFrame() {
    // Must come before the loop, which dereferences every entry. A source destroyed there leaves
    // the list on a later frame, when its reference has become empty.
    std::erase_if(shiftingSounds, [](const auto& source) { return !source; });
    for (const auto& source : shiftingSounds) {
        if (!source->IsPlaying()) source->Destroy();
    }

    // Here nearness is part of the flag, so a camera that comes near in the middle of a shift also
    // sets off the sound.
    const bool hasSounded = std::exchange(playOnce, res->controls.isShifting && res->IsCameraNear());
    if (playOnce && !hasSounded) PlayShift(*shiftingSounds.emplace_back(&AddSource()), shiftingSoundClip);
}

void ShiftingSound_mobile::OnDisable() {
    ShiftingSound::OnDisable();
    // The exchange leaves the list empty for the next time the object is enabled, and the test
    // skips sources that have already gone.
    for (const auto& source : std::exchange(shiftingSounds, {})) {
        if (source) source->Destroy();
    }
}

}  // namespace game
