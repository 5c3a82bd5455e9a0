#pragma once

#include <array>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/shell/singleton.h"

namespace game {

enum class SFXIndex { Click, ApplySuccess, Failure, Success, RaceMessage, RaceStart, DriftScore };

/// The interface's sound effects and the music. A car's sounds belong to the car.
///
/// Fields: `sfxClips`, by `SFXIndex`; `bgmClips`, the playlist and then the end-of-race piece;
/// `audioSources`, for effects and for music.
class SoundManager final : public Singleton<SoundManager> {
public:
    /// Cuts off an effect that is still sounding.
    void PlaySFXSound(SFXIndex i);
    /// Shuffles and starts the playlist, unless it is running.
    void GenerateRandomBGM();
    /// Stops the playlist and plays the end-of-race piece once.
    void PlayFinishBGM();

    engine::AudioMixer& MasterMixer() const { return Service<engine::AudioDevice>().Mixer(); }

private:
    static constexpr int kEffectCount = 7;
    static constexpr int kPlaylistLength = 5;

    void Load(SceneFields& fields) override;

    Routine RunPlaylist();
    Routine Shuffle();
    /// Plays the playlist's current track and waits out the silence after it.
    Routine PlayNextBGM();
    /// `isCustom` takes `trackIndex` as a clip's index instead of a place in the playlist.
    void PlayBGMSound(bool isCustom);

    std::array<engine::AudioClip, kEffectCount> sfxClips;
    std::array<engine::AudioClip, kPlaylistLength + 1> bgmClips;
    Ref<engine::AudioSource> effectSource;
    Ref<engine::AudioSource> musicSource;
    std::vector<int> trackIndexList;
    int trackIndex = 0;
    bool isInitialize = false;  ///< The playlist is being shuffled or played.
};

}  // namespace game
