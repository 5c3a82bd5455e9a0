/*
 * Drives a shared PlaybackQueue in one of three ways: silent, mixed on demand by Advance, or fed
 * to the speakers by a thread. Voices get the same shared queue, so it lives on if they outlast
 * the device.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/audio/openal_output.h"
#include "engine/audio/streaming_source.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::chrono::milliseconds kFeedInterval{4};

}  // namespace

AudioDevice::AudioDevice(Output output) : queue(std::make_shared<PlaybackQueue>()) {
    if (output == Output::None) {
        queue->silent = true;
        return;
    }
    OpenAlOutput::ConfigureDrivers();
    if (output == Output::Loopback) {
        loopback = OpenAlOutput::OpenLoopback();
    } else {
        feeder = std::jthread([this](const std::stop_token& stop) { FeedSpeakers(stop); });
    }
}

// Marks the queue for voices that remain, as nothing will feed it from here on. The feeder thread
// is then stopped and joined as its member is destroyed.
AudioDevice::~AudioDevice() { queue->silent = true; }

std::unique_ptr<Voice> AudioDevice::CreateVoice(AudioBus bus) { return std::make_unique<Voice>(queue, bus); }

void AudioDevice::Advance(float seconds) {
    queue->clock += seconds;
    if (!loopback) return;

    // Taken from the whole clock, so rounding doesn't add up: steps of 1/144 s are 306.25 frames,
    // and four of them give 1225, not 4 * 306 = 1224.
    const long long dueFrames = std::llround(queue->clock * kSampleRate);
    loopback->Feed(*queue, mixer);
    while (mixedFrames < dueFrames) {
        const auto frames = std::min<long long>(dueFrames - mixedFrames, kBlockFrames);
        recording.resize(recording.size() + 2 * frames);
        // The span is taken after the resize, which may move the samples.
        loopback->Mix(std::span(recording).last(2 * frames));
        mixedFrames += frames;
        loopback->Feed(*queue, mixer);
    }
}

std::vector<float> AudioDevice::TakeRecording() { return std::exchange(recording, {}); }

void AudioDevice::FeedSpeakers(const std::stop_token& stop) {
    const std::unique_ptr<OpenAlOutput> speakers = OpenAlOutput::OpenSpeakers();
    while (speakers && speakers->IsConnected()) {
        // A requested stop leaves without the warning; a missing or lost device falls out of the
        // loop and goes silent.
        if (stop.stop_requested()) return;
        speakers->Feed(*queue, mixer);
        std::this_thread::sleep_for(kFeedInterval);
    }
    queue->silent = true;
    LogWarning("There is no usable sound device; playing without sound.");
}

}  // namespace engine
