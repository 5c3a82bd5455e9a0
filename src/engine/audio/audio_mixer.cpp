/*
 * Keeps three volumes in decibels, found by name, and turns them into the factor for a bus.
 */
#include "engine/audio/audio_mixer.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/audio/dsp.h"

namespace engine {
namespace {

// Indexes both kNames and the volumes, so the two orders must match.
enum Slot { Master, Music, Effects };
constexpr auto kNames = std::to_array<std::string_view>({"MasterVol", "BGMVol", "SFXVol"});

std::size_t SlotOf(std::string_view name) {
    const auto* found = std::ranges::find(kNames, name);
    if (found == kNames.end()) throw std::invalid_argument(fmt::format("no volume is named \"{}\"", name));
    return found - kNames.begin();
}

float ToGain(float decibels) {
    // Without the cut, -80 dB would still let through a factor of 0.0001.
    return decibels > AudioMixer::kSilentDecibels ? DecibelsToGain(decibels) : 0.0f;
}

}  // namespace

void AudioMixer::SetVolume(std::string_view name, float decibels) { volumes[SlotOf(name)] = decibels; }

float AudioMixer::GetVolume(std::string_view name) const { return volumes[SlotOf(name)]; }

float AudioMixer::Gain(AudioBus bus) const {
    // Multiplying gains adds decibels: -20 on both gives 0.1 * 0.1 = 0.01, or -40 dB.
    return ToGain(volumes[Master]) * ToGain(volumes[bus == AudioBus::Music ? Music : Effects]);
}

}  // namespace engine
