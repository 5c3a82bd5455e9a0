/*
 * Renders the engine and road voices to sample buffers and measures loudness, peaks and the
 * strength of single notes. A Booth owns one live sound and the stream opened from it; its
 * recording methods set the controls and then render the next stretch of that stream. Successive
 * recordings from one booth therefore continue the same sound, while a new booth starts afresh.
 * Levels are in decibels, where less negative is louder.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/live_sound.h"
#include "engine/core/assets.h"
#include "platform/engine_sound/engine_voice.h"
#include "platform/engine_sound/road_voice.h"
#include "support/listening.h"

namespace platform {
namespace {

using test::Decibels;

template <class Voice>
class Booth {
public:
    template <class... Arguments>
    explicit Booth(Arguments... arguments) : stream(sound.Clip("", arguments...).open()) {}

    // The controls hold for the whole stretch. The buffer has two samples for each tick of the
    // sample rate, so 0.01 seconds gives 2 * 0.01 * kSampleRate values.
    std::vector<float> Record(const typename Voice::Controls& controls, float seconds) {
        sound.Steer(controls);
        std::vector<float> samples(2 * std::lround(seconds * engine::kSampleRate));
        stream->Render(samples);
        return samples;
    }

    // Throws away the first quarter of a second, so that the change from the previous controls
    // does not colour the measurement.
    std::vector<float> RecordSettled(const typename Voice::Controls& controls) {
        Record(controls, 0.25f);
        return Record(controls, 0.2f);
    }

private:
    // Must stay declared before the stream: the constructor opens the stream from it, and the
    // stream is then destroyed first.
    engine::LiveSound<Voice> sound;
    std::unique_ptr<engine::AudioStream> stream;
};

EngineCharacter Engine(const std::string& name) {
    return engine::Assets().ReadData("sound/engines/" + name + ".yaml").As<EngineCharacter>();
}

TEST(EngineVoice, EveryEngineSoundsItsFiringNoteAndSitsUnderTheMusic) {
    for (const char* name :
         {"four", "turbo_four", "six", "turbo_six", "flat_six", "rotary", "v8", "turbo_v8", "v10", "v12"}) {
        const EngineCharacter character = Engine(name);
        Booth<EngineVoice> booth(character, EngineVariant::Mobile);
        const double idle = Decibels(booth.RecordSettled({}));
        EXPECT_GT(idle, -38) << name;
        for (const float revs : {3000.0f, 5700.0f}) {
            SCOPED_TRACE(testing::Message() << name << " at " << revs);
            const std::vector<float> samples = booth.RecordSettled({.revs = revs, .gasPedal = true});
            // A four-stroke cycle takes two turns, so it repeats revs / 120 times a second. With
            // four entries in the firing order, 3000 revs give 25 * 4 = 100 Hz.
            const double firingHz = revs / 120 * static_cast<double>(character.firingOrder.size());
            const auto noteAt = [&](double share) {
                return test::Strength(samples, share * firingHz) +
                       test::Strength(samples, 2 * share * firingHz);
            };
            // A pitch 7% off serves as the yardstick: noise that is loud everywhere would raise
            // both sides alike.
            EXPECT_GT(noteAt(1), 2 * noteAt(1.07));
            EXPECT_GT(Decibels(samples), idle + 4);
            EXPECT_LT(Decibels(samples), -16);
        }
    }
}

TEST(EngineVoice, AShiftAndTheLimiterCutThePower) {
    Booth<EngineVoice> booth(Engine("v10"), EngineVariant::Full);
    const double pulling = Decibels(booth.RecordSettled({.revs = 6900, .gasPedal = true}));
    double quietest = 0;
    // Slices of 10 ms catch a brief cut that an average over the whole 0.2 seconds would smooth
    // over.
    for (int i = 0; i < 20; ++i)
        quietest = std::min(quietest, Decibels(booth.Record({.revs = 7000, .gasPedal = true}, 0.01f)));
    EXPECT_LT(quietest, pulling - 2.5);
    EXPECT_LT(Decibels(booth.RecordSettled({.revs = 6900, .gasPedal = true, .isShifting = true})),
              pulling - 3);
}

TEST(EngineVoice, WildControlsNeitherClipNorBreakIt) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    const EngineControls wild[] = {
        {.revs = 1e9f, .gasPedal = true},
        {.revs = kNan, .speed = kNan, .isReversing = true},
        {.revLimit = 0, .revs = -500, .maxSpeed = 0, .speed = -9, .isReversing = true},
        {.revs = 6500}};
    for (const EngineVariant variant : {EngineVariant::Full, EngineVariant::Mobile}) {
        Booth<EngineVoice> booth(Engine("rotary"), variant);
        EXPECT_LT(test::Peak(booth.Record(wild[0], 0.001f)), 0.01f) << "it starts with a click";
        // The same booth takes all the settings in turn, so damage left by the NaN would still be
        // heard in the ordinary 6500 revs at the end.
        for (const EngineControls& controls : wild) {
            const std::vector<float> samples = booth.Record(controls, 0.3f);
            EXPECT_LT(test::Peak(samples), 0.6f);
            // A NaN level fails here too, because it compares greater than nothing.
            EXPECT_GT(Decibels(samples), -40);
        }
    }
}

TEST(RoadVoice, ItIsSilentAtRestAndGrowsWithSpeedSlipAndScraping) {
    const auto level = [](RoadControls controls) {
        // A new booth for each level keeps one setting's sound out of the next.
        return Decibels(Booth<RoadVoice>().RecordSettled(controls));
    };
    const double cruising = level({.speed = 20, .contact = 1});
    EXPECT_LT(level({.contact = 1}), -100);
    // A slip of 2 must change nothing, while the slip of 10 below adds over 6 dB: the squeal
    // starts somewhere between.
    EXPECT_NEAR(level({.speed = 20, .contact = 1, .slipSpeed = 2}), cruising, 0.1) << "grip squeals";
    EXPECT_GT(level({.speed = 60, .contact = 1}), cruising + 5);
    EXPECT_GT(level({.speed = 20, .contact = 1, .slipSpeed = 10}), cruising + 6);
    EXPECT_GT(level({.speed = 20, .contact = 1, .scrape = 20}), cruising + 5);
    EXPECT_LT(level({.speed = 1e6f, .contact = 1, .slipSpeed = 1e6f, .scrape = 1e6f}), -16);
}

}  // namespace
}  // namespace platform
