/*
 * Plays interface effects on one audio source and music on another. The playlist is a named
 * routine that draws a random order once and then repeats it, each track followed by a silence.
 * `trackIndex` is shared between the playlist and the end-of-race piece, so the latter stops the
 * routine before it plays.
 */
#include "game/shell/sound_manager.h"

#include <algorithm>

#include "art/sound/sound_clip.h"
#include "engine/scene/world.h"

namespace game {
namespace {

constexpr float kSilenceBetweenTracks = 5;  ///< Seconds.
constexpr const char* kPlaylistRoutine = "RunPlaylist";

void LoadClips(const engine::Assets& assets, const engine::DataNode& list,
               std::span<engine::AudioClip> clips) {
    const auto names = ExactItems(list, clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        try {
            // An error in a clip is reported again through its list entry, which ties it to its
            // place in the data.
            clips[i] = art::LoadSoundClip(assets, names[i].Text());
        } catch (const engine::DataError& error) {
            names[i].Fail(error.what());
        }
    }
}

}  // namespace

void SoundManager::PlaySFXSound(SFXIndex i) {
    // `at` throws for a value outside the clip array.
    if (effectSource) effectSource->Play(sfxClips.at(static_cast<std::size_t>(i)));
}

void SoundManager::GenerateRandomBGM() {
    if (!std::exchange(isInitialize, true)) StartRoutine(RunPlaylist(), kPlaylistRoutine);
}

void SoundManager::PlayFinishBGM() {
    // Five is the last index of the six clips, just past the playlist. `trackIndexList` has no
    // such place, hence the custom mode below.
    trackIndex = kPlaylistLength;
    // Lets `GenerateRandomBGM` start a newly shuffled playlist later.
    isInitialize = false;
    StopRoutines(kPlaylistRoutine);
    PlayBGMSound(true);
}

void SoundManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    LoadClips(GetWorld().assets, fields.TakeRequired("sfxClips"), sfxClips);
    LoadClips(GetWorld().assets, fields.TakeRequired("bgmClips"), bgmClips);

    std::array<Ref<engine::AudioSource>, 2> audioSources;
    fields.RequireLink("audioSources", audioSources);
    effectSource = audioSources[0];
    musicSource = audioSources[1];
}

Routine SoundManager::RunPlaylist() {
    co_await Shuffle();
    // After place 4 comes (4 + 1) % 5 = 0, in the same order.
    for (trackIndex = 0;; trackIndex = (trackIndex + 1) % kPlaylistLength) co_await PlayNextBGM();
}

Routine SoundManager::Shuffle() {
    trackIndexList.clear();
    // One draw a frame, repeats discarded: 3, 3, 1 leaves 3, 1 after three frames. A full order
    // therefore takes five frames or more.
    while (trackIndexList.size() < kPlaylistLength) {
        const int drawn = GetWorld().random.Index(kPlaylistLength);
        if (std::ranges::count(trackIndexList, drawn) == 0) trackIndexList.push_back(drawn);
        co_await NextFrame();
    }
}

Routine SoundManager::PlayNextBGM() {
    const float trackDuration = bgmClips[trackIndexList[trackIndex]].length;
    PlayBGMSound(false);
    // A track of 120 s waits 125 s before the next.
    co_await Seconds(trackDuration + kSilenceBetweenTracks);
}

void SoundManager::PlayBGMSound(bool isCustom) {
    if (musicSource) musicSource->Play(bgmClips[isCustom ? trackIndex : trackIndexList[trackIndex]]);
}

}  // namespace game
