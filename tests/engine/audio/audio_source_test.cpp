/*
 * Listens to an AudioSource in a small running game, with the camera at the origin and the sound
 * recorded by a loopback device. Each test places the source with PlayAt, moves it while Record
 * steps the game, and measures the strength of the tone in each ear.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/dsp.h"
#include "engine/audio/live_sound.h"
#include "support/listening.h"
#include "support/test_game.h"

namespace engine {
namespace {

constexpr float kHertz = 200;
constexpr float kLevel = 0.5f;

// The same wave goes to both ears, so a difference between them comes from the source's position.
struct Tone {
    struct Controls {};
    void Steer(const Controls&) {}
    Vec2 Next() { return Vec2(kLevel * wave.Next(kHertz)); }

    SineWave wave;
};

/// The camera looks along x, so its right is -z.
class AudioSourceTest : public testing::Test {
protected:
    std::vector<float> Record(int frames, Vec3 velocity = Vec3(0)) {
        for (int i = 0; i < frames; ++i) {
            source.Object().local.position += velocity * test::TestGame::kFrame;
            game.Step();
        }
        return source.Service<AudioDevice>().TakeRecording();
    }

    void PlayAt(Vec3 position) {
        source.Object().local.position = position;
        source.Play(LiveSound<Tone>().Clip("tone"));
        // The recording of these frames is dropped, so that the tests measure a sound already
        // under way.
        Record(3);
    }

    test::TestGame game{R"(
- {name: eye, tag: MainCamera, rotation: [0, 90, 0], Camera: {}}
- {name: horn, AudioSource: {spatialBlend: 1, minDistance: 10, maxDistance: 110}}
)",
                        [](app::ApplicationSetup& setup) { setup.sound = AudioDevice::Output::Loopback; }};
    // Bound to an object inside the game, so it must be declared after it.
    AudioSource& source = game.Get<AudioSource>("horn");
};

TEST_F(AudioSourceTest, ItIsHeardFromWhereTheCameraIs) {
    using enum RolloffMode;
    // Logarithmic rolloff is minDistance / distance, 10 / 40 = 0.25, but silent from maxDistance
    // on. Linear is (110 - 35) / (110 - 10) = 0.75. Straight to one side, the far ear gets a
    // quarter of the near one. Blend mixes with the plain sound: half of 1 and half of 0 is 0.5.
    const struct {
        Vec3 position;
        RolloffMode mode;
        float blend, left, right;
    } cases[] = {
        {{0, 0, 0}, Logarithmic, 1, 1, 1},
        {{40, 0, 0}, Logarithmic, 1, 0.25f, 0.25f},
        {{35, 0, 0}, Linear, 1, 0.75f, 0.75f},
        {{0, 0, -20}, Logarithmic, 1, 0.125f, 0.5f},
        {{0, 0, 10}, Logarithmic, 1, 1, 0.25f},
        {{110, 0, 0}, Logarithmic, 1, 0, 0},
        {{200, 0, 0}, Logarithmic, 0.5f, 0.5f, 0.5f},
        {{0, 0, 200}, Logarithmic, 0, 1, 1},
    };
    for (const auto& [position, mode, blend, left, right] : cases) {
        source.spatial.rolloffMode = mode;
        source.spatial.spatialBlend = blend;
        PlayAt(position);
        const std::vector<float> mix = Record(6);
        SCOPED_TRACE(testing::Message() << position.x << ", " << position.z);
        EXPECT_NEAR(test::Strength(mix, kHertz, 0), kLevel * left, 0.01);
        EXPECT_NEAR(test::Strength(mix, kHertz, 1), kLevel * right, 0.01);
    }
}

TEST_F(AudioSourceTest, ApproachingRaisesItsOwnPitch) {
    source.pitch = 1.2f;
    PlayAt({60, 0, 0});
    // The pitch grows by 343 / (343 - 343 / 11) = 1.1.
    const Vec3 velocity{-343.0f / 11, 0, 0};  // A tenth higher.
    Record(30, velocity);
    const std::vector<float> mix = Record(30, velocity);
    // Looks for 264 Hz; the source's own pitch alone would give 240 Hz. The level rises on the
    // way, so the peak is taken from the start.
    EXPECT_GT(test::Strength(mix, kHertz * 1.2 * 1.1), 0.8 * test::Peak(std::span(mix).first(1000)));
}

TEST_F(AudioSourceTest, AJumpNeitherClicksNorBendsThePitch) {
    PlayAt({0, 0, 10});
    for (const float z : {-10.0f, 70.0f, -5.0f}) {
        // Taken as movement, up to 80 m within a frame would be a huge speed and bend the pitch.
        source.Object().local.position.z = z;
        EXPECT_LT(test::LargestStep(Record(5)), 0.025f);
    }
    // At z = -5 the source is on the right and within minDistance, so that ear gets the full level
    // at the unbent 200 Hz.
    EXPECT_NEAR(test::Strength(Record(12), kHertz, 1), kLevel, 0.01);
}

}  // namespace
}  // namespace engine
