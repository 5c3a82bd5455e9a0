#include "engine/audio/voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/playback.h"

namespace engine {

Voice::Voice(std::shared_ptr<PlaybackQueue> queue, AudioBus bus) : queue(std::move(queue)), bus(bus) {}

Voice::~Voice() { Stop(); }

void Voice::Play(const AudioClip& clip) {
    Stop();
    if (!clip.open) return;
    endTime = queue->clock + clip.length;
    if (queue->silent) return;

    playback = std::make_shared<Playback>();
    playback->bus = bus;
    playback->live = bus == AudioBus::Effects && std::isinf(clip.length);
    playback->stream = clip.open();
    playback->volume = volume;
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
    volume = linear > 0 ? std::min(linear, 1.0f) : 0.0f;
    if (playback) playback->volume = volume;
}

}  // namespace engine
