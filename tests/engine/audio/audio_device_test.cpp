/*
 * Plays generated sines through an audio device and checks what comes out. The loopback tests move
 * time by hand with Advance, then take the recording: interleaved left and right samples gathered
 * since the last take, compared with the sine that went in. The two death tests use the speakers
 * output in a child process, which reports through its exit code and standard error.
 */
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <future>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "support/listening.h"

namespace engine {
namespace {

using test::LargestStep;
using test::Peak;
using Output = AudioDevice::Output;
constexpr float kEndless = std::numeric_limits<float>::infinity();
constexpr float kHertz = 110;

float Sine(long frame) { return static_cast<float>(std::sin(2.0 * kPi * kHertz * frame / kSampleRate)); }

/// A sine on the left and silence on the right.
class ToneStream : public AudioStream {
public:
    ToneStream(std::function<float()> level, float length) : level(std::move(level)), length(length) {}

    std::size_t Render(std::span<float> samples) override {
        // Asked once for each call of Render, so the level holds for a whole block and a level
        // function can count blocks.
        const float amplitude = level();
        std::size_t written = 0;
        // An endless length makes the right side infinite, so the block is always filled. With a
        // finite one the stream ends by writing less than was asked for.
        while (written < samples.size() && static_cast<float>(frame) < length * kSampleRate) {
            samples[written++] = amplitude * Sine(frame++);
            samples[written++] = 0;
        }
        return written;
    }

private:
    std::function<float()> level;
    float length;
    long frame = 0;
};

AudioClip SteeredTone(std::function<float()> level, float length) {
    // The captures are copies and every opening makes a new stream, so a clip played twice starts
    // again from frame 0.
    return {"tone", length, [=] { return std::make_unique<ToneStream>(level, length); }};
}

AudioClip Tone(float level, float length = kEndless) {
    return SteeredTone([level] { return level; }, length);
}

std::vector<float> Record(AudioDevice& device, float seconds) {
    device.Advance(seconds);
    return device.TakeRecording();
}

TEST(AudioDevice, AClipIsHeardAtOnceWholeAndUnchangedAtAnyFrameRate) {
    for (const int rate : {1, 45, 60, 144}) {
        AudioDevice device(Output::Loopback);
        const auto voice = device.CreateVoice(AudioBus::Music);
        voice->Play(Tone(0.5f, 0.5f));
        // At a rate of 1 the whole second is one step, at 144 it is many short ones. The mix must
        // come out equally long and equal in content.
        for (int i = 0; i < rate; ++i) device.Advance(1.0f / rate);
        const std::vector<float> mix = device.TakeRecording();
        ASSERT_EQ(mix.size(), 2 * kSampleRate);

        // The limiter looks ahead, which delays the mix a little.
        const long delay =
            (std::ranges::find_if(mix, [](float s) { return s > 1e-3f; }) - mix.begin()) / 2 - 1;
        ASSERT_LT(delay, kSampleRate / 200);
        for (long frame = 0; frame + delay < kSampleRate; ++frame) {
            const float expected = frame < kSampleRate / 2 ? 0.5f * Sine(frame) : 0;
            ASSERT_NEAR(mix[2 * (frame + delay)], expected, 1e-3f) << "frame " << frame << " at " << rate;
            ASSERT_NEAR(mix[2 * (frame + delay) + 1], 0, 1e-3f);
        }
    }
}

TEST(AudioDevice, VolumesReachTheirOwnBus) {
    // A gain is 10^(dB/20), so -20 gives 0.1 and 6.02 gives 2. A volume meant for the other bus
    // must leave the gain at 1.
    const struct {
        AudioBus bus;
        const char* name;
        float decibels;
        float gain;
    } cases[] = {
        {AudioBus::Music, "BGMVol", -20, 0.1f},  {AudioBus::Music, "SFXVol", -80, 1},
        {AudioBus::Music, "MasterVol", -80, 0},  {AudioBus::Effects, "MasterVol", -20, 0.1f},
        {AudioBus::Effects, "BGMVol", -80, 1},   {AudioBus::Effects, "SFXVol", -kEndless, 0},
        {AudioBus::Effects, "SFXVol", 6.02f, 2},
    };
    for (const auto& [bus, name, decibels, gain] : cases) {
        AudioDevice device(Output::Loopback);
        const auto voice = device.CreateVoice(bus);
        voice->SetVolume(0.8f);
        voice->Play(Tone(0.25f));
        device.Mixer().SetVolume(name, decibels);
        EXPECT_EQ(device.Mixer().GetVolume(name), decibels);
        // The voice alone gives 0.8 * 0.25 = 0.2. The tolerance shrinks with the gain, so where 0
        // is expected, even at -80 dB, the mix must be exactly silent.
        EXPECT_NEAR(Peak(Record(device, 0.1f)), 0.2f * gain, 0.002f * gain) << name << " " << decibels;
    }
    EXPECT_THROW(AudioMixer().SetVolume("Bass", 0), std::invalid_argument);
}

TEST(AudioDevice, CuttingASoundOffDoesNotClick) {
    const std::function<void(std::unique_ptr<Voice>&)> cuts[] = {
        [](auto& voice) { voice->Stop(); },
        [](auto& voice) { voice->Play(Tone(0)); },
        [](auto& voice) { voice->SetVolume(0); },
        [](auto& voice) { voice.reset(); },
    };
    for (const auto& cut : cuts) {
        AudioDevice device(Output::Loopback);
        auto voice = device.CreateVoice(AudioBus::Effects);
        voice->Play(Tone(0.8f));
        // A quarter period past ten whole ones, where a hard cut would drop from 0.8 to 0 in one
        // step.
        device.Advance(10.25f / kHertz);  // On a crest.
        cut(voice);
        // This recording also holds the sound before the cut, so the step across it is measured.
        // The fade must be over within these 0.03 s, since the next recording has to be all zeros.
        EXPECT_LT(LargestStep(Record(device, 0.03f)), 0.03f);
        EXPECT_EQ(Peak(Record(device, 0.1f)), 0);
    }
}

TEST(AudioDevice, AnEffectOnTopOfLoudMusicDoesNotClip) {
    AudioDevice device(Output::Loopback);
    const auto music = device.CreateVoice(AudioBus::Music);
    const auto effect = device.CreateVoice(AudioBus::Effects);
    music->Play(Tone(0.89f));
    // Eleven whole periods, so the crests of both tones meet and add up to 1.78.
    device.Advance(11 / kHertz);  // In phase.
    effect->Play(Tone(0.89f, 0.2f));

    const std::vector<float> mix = Record(device, 0.4f);
    EXPECT_LE(Peak(mix), 1.001f);
    // A clipped crest is flat for about a third of the time.
    EXPECT_LT(std::ranges::count_if(mix, [](float s) { return std::abs(s) > 0.999f; }), kSampleRate / 100);
}

TEST(AudioDevice, ALiveSoundFollowsTheGameClosely) {
    AudioDevice device(Output::Loopback);
    float level = 0;
    const auto voice = device.CreateVoice(AudioBus::Effects);
    voice->Play(SteeredTone([&] { return level; }, kEndless));
    device.Advance(0.5f);
    level = 0.5f;
    // Half a second of silence has been played by now. Were the stream rendered further ahead than
    // these 60 ms, the new level would not be heard yet.
    EXPECT_GT(Peak(Record(device, 0.06f)), 0.4f);
}

TEST(AudioDevice, AVoicePlaysForItsClipsLengthAndMayOutliveTheDevice) {
    for (const Output output : {Output::Loopback, Output::None}) {
        // Declared before the device, so it is destroyed after it, while still playing.
        std::unique_ptr<Voice> voice;
        AudioDevice device(output);
        voice = device.CreateVoice(AudioBus::Music);
        // Time that passes before Play must not count towards the clip's length.
        device.Advance(0.2f);
        EXPECT_FALSE(voice->IsPlaying());

        AudioClip clip = Tone(0.5f, 0.3f);
        // Without an output the stream cannot even be opened, so the playing time has to come from
        // the clip's length: still on at 0.28 s, over at 0.32 s.
        if (output == Output::None)
            clip.open = []() -> std::unique_ptr<AudioStream> { throw std::exception(); };
        voice->Play(clip);
        device.Advance(0.28f);
        EXPECT_TRUE(voice->IsPlaying());
        device.Advance(0.04f);
        EXPECT_FALSE(voice->IsPlaying());

        voice->Play(clip);
        voice->Stop();
        EXPECT_FALSE(voice->IsPlaying());
        voice->Play(clip);
    }
}

// OpenAL chooses its driver once, so each of these needs a process of its own.

void PlayThroughAnUnderrun() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    int blocks = 0;
    const auto stallOnce = [&] {
        // Holds up the eighth block long enough for the output to run dry.
        if (++blocks == 8) std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return 0.5f;
    };
    {
        AudioDevice device(Output::Speakers);
        const auto voice = device.CreateVoice(AudioBus::Music);
        voice->Play(SteeredTone(stallOnce, 0.255f));
        while (voice->IsPlaying()) {
            // The temporary voice dies at the end of the statement, so voices come and go the
            // whole time the music plays.
            device.CreateVoice(AudioBus::Effects)->Play(Tone(0.1f));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The device is gone by now, so the count is final. 0.255 s in 26 blocks fits blocks of 10 ms:
    // 25 full ones and a half.
    std::_Exit(blocks);
}

TEST(AudioDeviceDeathTest, SpeakersNeedNoFramesAndRecoverFromAnUnderrun) {
    // This style runs the test program anew for the child, which therefore inherits no sound
    // driver from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayThroughAnUnderrun(), testing::ExitedWithCode(26), "^$");
}

void PlayWithoutASoundCard() {
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    // An empty ALSA configuration defines no device, so opening one fails even on a machine with a
    // sound card.
    setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
    std::promise<void> logged;
    // A promise can be fulfilled only once, so a second log line would throw here.
    const LogListener listener([&](LogLevel, std::string_view) { logged.set_value(); });
    bool followedTheClock = false;
    {
        AudioDevice device(Output::Speakers);
        const auto voice = device.CreateVoice(AudioBus::Music);
        voice->Play(Tone(0.5f, 60));
        logged.get_future().wait();
        const bool played = voice->IsPlaying();
        // Far less than a minute of real time has passed, so only this step can bring the clip to
        // its end.
        device.Advance(61);
        followedTheClock = played && !voice->IsPlaying();
    }
    std::_Exit(followedTheClock ? 0 : 1);
}

TEST(AudioDeviceDeathTest, NoSoundCardIsOneLineAndTheGameGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayWithoutASoundCard(), testing::ExitedWithCode(0),
                "^[^\n]*no usable sound device[^\n]*\n$");
}

}  // namespace
}  // namespace engine
