#pragma once

#include <array>
#include <atomic>
#include <string_view>

namespace engine {

enum class AudioBus { Music, Effects };

/// The exposed volumes: "BGMVol" for the music, "SFXVol" for the effects and "MasterVol" over both. Each
/// starts at 0 dB. Any other name throws std::invalid_argument. Safe from any thread.
class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80;

    /// Anything at or below kSilentDecibels is silence.
    void SetVolume(std::string_view name, float decibels);
    float GetVolume(std::string_view name) const;

    /// The factor by which a bus's samples are scaled, the master volume included.
    float Gain(AudioBus bus) const;

private:
    std::array<std::atomic<float>, 3> volumes{};
};

}  // namespace engine
