/*
 * Checks the bang and muffler flash of a gear shift for two components, one for each engine
 * variant. The scene holds a camera, a flame and an engine with a shifts child; raising isShifting
 * on the engine's controls and stepping frames is what sets off a shift. Results are read from the
 * audio sources on that child and from whether the flame is active.
 */
#include "game/race/vehicle/shifting_sound.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace game {
namespace {

using engine::AudioSource;

// Both fragments leave their brace open on purpose: the scene below appends the flame setting and
// closes it.
constexpr std::string_view kMobile = "ShiftingSound_mobile: {shiftingSoundClip: effects/shift_0";
constexpr std::string_view kRandom =
    "ShiftingSoundRandom: {shiftingSoundClips: [effects/shift_0, effects/shift_1, effects/shift_2]";

struct Car {
    explicit Car(std::string_view shifting)
        : game(fmt::format(R"(
- {{name: eye, tag: MainCamera, Camera: {{}}}}
- {{name: flame, active: false}}
- name: engine
  AudioSource: {{spatialBlend: 1, maxDistance: 50}}
  {}EngineSynthesiser: {{engine: four}}
  children:
    - {{name: shifts, {}, mufflerFireObject: flame}}}}
)",
                           shifting == kMobile ? "Mobile" : "Full", shifting)) {
        // Gives the components one frame before a test shifts or moves the camera.
        game.Step();
    }

    // Collected afresh on each call, because sources are added and removed as sounds start and
    // end.
    std::vector<AudioSource*> Sources() {
        std::vector<AudioSource*> sources;
        for (Component& component : game.Object("shifts").Components()) {
            if (auto* source = dynamic_cast<AudioSource*>(&component)) sources.push_back(source);
        }
        return sources;
    }

    long Sounding() { return std::ranges::count_if(Sources(), &AudioSource::IsPlaying); }
    bool Flames() { return game.Object("flame").IsActive(); }
    void MoveCamera(float metres) { game.Object("eye").local.position.z = metres; }

    // The last frame, with the flag cleared, lets the next call count as a new shift.
    void Shift(int frames) {
        synthesiser.controls.isShifting = true;
        game.Step(frames);
        synthesiser.controls.isShifting = false;
        game.Step();
    }

    test::TestGame game;
    // Has to follow game, since members are initialised in the order they are declared.
    platform::EngineSynthesiser& synthesiser = game.Get<platform::EngineSynthesiser>("engine");
};

TEST(ShiftingSound, AShiftSoundsOnceAndFlashesUnlessItJustDid) {
    for (const std::string_view kind : {kMobile, kRandom}) {
        Car car(kind);
        car.Shift(2);
        ASSERT_EQ(car.Sounding(), 1);
        EXPECT_TRUE(car.Flames());
        EXPECT_EQ(car.Sources()[0]->spatial, car.synthesiser.Source().spatial);
        EXPECT_NEAR(car.Sources()[0]->pitch, 1, 0.2f);

        car.game.Step(5);
        car.Shift(1);
        // So soon after the first flash there is no second one, yet the sound still plays. The
        // mobile variant adds a second source, while the other keeps to one.
        EXPECT_FALSE(car.Flames());
        EXPECT_EQ(car.Sounding(), kind == kMobile ? 2 : 1);

        // Ninety frames outlast the clips. The mobile variant's sources are gone by then; the
        // other's single source stays, silent.
        car.Shift(90);
        EXPECT_EQ(car.Sounding(), 0);
        EXPECT_EQ(car.Sources().size(), kind == kMobile ? 0 : 1);
    }
}

TEST(ShiftingSound, AFarCameraHearsNothingAndTheFullVariantMissesTheNextShiftToo) {
    for (const std::string_view kind : {kMobile, kRandom}) {
        Car car(kind);
        // Beyond the engine's maxDistance of 50; the later move to 10 is within it.
        car.MoveCamera(60);
        car.game.Step(10);
        car.Shift(2);
        EXPECT_TRUE(car.Sources().empty());
        EXPECT_FALSE(car.synthesiser.Source().IsPlaying());

        car.MoveCamera(10);
        car.Shift(5);
        EXPECT_TRUE(car.synthesiser.Source().IsPlaying());
        // The engine is audible again in both variants, but the full one stays silent for this
        // shift and sounds from the next.
        EXPECT_EQ(car.Sounding(), kind == kMobile ? 1 : 0);
        car.Shift(1);
        EXPECT_GT(car.Sounding(), 0);
    }
}

TEST(ShiftingSound, AFlashCutShortGoesOutAndDoesNotBlockTheNext) {
    for (const std::string_view kind : {kMobile, kRandom}) {
        Car car(kind);
        car.Shift(1);
        // The flame is not a child of the engine, so hiding the engine does not hide it; the
        // component has to put it out.
        car.game.Object("engine").SetActive(false);
        EXPECT_FALSE(car.Flames());
        car.game.Step();
        car.game.Object("engine").SetActive(true);
        car.game.Step(5);
        car.Shift(1);
        EXPECT_TRUE(car.Flames());
        EXPECT_EQ(car.Sounding(), 1);
    }
}

}  // namespace
}  // namespace game
