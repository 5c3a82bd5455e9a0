/*
 * Each Play builds a fresh Playback and submits it to the queue; later setter calls reach the
 * audio thread through its atomics, while the voice keeps its own copies for the next Play. When
 * the queue is silent, an end time on its clock decides whether the voice is playing.
 */
#include "engine/audio/voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/playback.h"

namespace engine {
namespace {

constexpr float kLowestPitch = 0.5f;
constexpr float kHighestPitch = 2;  // Any faster, and a live sound's short queue would run dry.

}  // namespace

Voice::Voice(std::shared_ptr<PlaybackQueue> queue, AudioBus bus) : queue(std::move(queue)), bus(bus) {}

Voice::~Voice() { Stop(); }

void Voice::Play(const AudioClip& clip) {
    Stop();
    if (!clip.open) return;
    // A 3 s clip at pitch 1.5 ends 2 s from now; an endless one gets infinity.
    endTime = queue->clock + clip.length / pitch;
    if (queue->silent) return;

    playback = std::make_shared<Playback>();
    playback->bus = bus;
    playback->live = bus == AudioBus::Effects && std::isinf(clip.length);
    playback->stream = clip.open();
    playback->volume = volume;
    playback->pitch = pitch;
    playback->pan = pan;
    queue->Submit(playback);
}

void Voice::Stop() {
    if (playback) playback->stopped = true;
    playback.reset();
    endTime = 0;
}

bool Voice::IsPlaying() const {
    if (queue->silent) return queue->clock < endTime;
    return playback && !playback->finished;
}

void Voice::SetVolume(float linear) {
    // NaN fails the comparison and becomes 0.
    volume = linear > 0 ? std::min(linear, 1.0f) : 0.0f;
    if (playback) playback->volume = volume;
}

void Voice::SetPitch(float factor) {
    const float next = factor > kLowestPitch ? std::min(factor, kHighestPitch) : kLowestPitch;
    // Rescales what is left: 4 s at pitch 1 become 2 s at pitch 2.
    if (queue->clock < endTime) endTime = queue->clock + (endTime - queue->clock) * pitch / next;
    pitch = next;
    if (playback) playback->pitch = pitch;
}

void Voice::SetPan(float side) {
    pan = std::isnan(side) ? 0.0f : std::clamp(side, -1.0f, 1.0f);
    if (playback) playback->pan = pan;
}

}  // namespace engine
