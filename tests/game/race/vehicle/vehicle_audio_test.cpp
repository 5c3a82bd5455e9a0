/*
 * Drives a car in a small scene and checks what its audio passes to the engine synthesiser: revs,
 * gas, shifting and reversing. Most tests set throttleInput, run the game and read those controls,
 * with no sound output. The crash test records the loopback output instead and compares peaks.
 * Cars start in the grid's revving state, so tests about driving clear isHeatingEngine first.
 */
#include "game/race/vehicle/vehicle_audio.h"

#include <gtest/gtest.h>

#include "platform/controls/touch_axes.h"
#include "platform/engine_sound/engine_synthesiser.h"
#include "support/listening.h"
#include "support/test_game.h"

namespace Korvex {
namespace {

using engine::AudioDevice;

constexpr std::string_view kScene = R"(
- {name: ground, position: [0, -1, 0], BoxCollider: {size: [4000, 2, 4000]}}
- {name: wall, active: false, position: [0, 1, 6], BoxCollider: {size: [40, 4, 1]}}
- name: car
  RigidBody: {mass: 1300}
  BoxCollider: {center: [0, 0.7, 0], size: [1.8, 0.8, 4.2]}
  VehicleController: {}
  VehicleAudio: {}
  children:
    - repeat: [{x: -0.78, z: 1.3}, {x: 0.78, z: 1.3}, {x: -0.78, z: -1.3}, {x: 0.78, z: -1.3}]
      name: hub
      position: [$x, 0.318, $z]
      WheelCollider: {}
    - {name: eye, tag: MainCamera, position: [0, 1.7, -4], Camera: {}}
    - {name: MufflerFire, active: false}
    - {prefab: race/engine_sound, with: {engine: v8}}
)";

struct Drive {
    explicit Drive(AudioDevice::Output output = AudioDevice::Output::None)
        : game(kScene, [output](app::ApplicationSetup& setup) { setup.sound = output; }) {}

    std::vector<float> Record(float seconds) {
        // Throws away what was recorded earlier, so the result covers just the seconds asked for.
        audio.Service<AudioDevice>().TakeRecording();
        game.Run(seconds);
        return audio.Service<AudioDevice>().TakeRecording();
    }

    test::TestGame game;
    VehicleController& car = game.Get<VehicleController>("car");
    VehicleAudio& audio = game.Get<VehicleAudio>("car");
    // A reference to the live controls, so each read after a run sees the current values.
    const platform::EngineControls& heard = game.Get<platform::EngineSynthesiser>("EngineSound").controls;
};

TEST(VehicleAudio, OnTheGridTheGasRevsTheEngineUntilTheStart) {
    Drive drive;
    auto& axes = drive.audio.Service<platform::TouchAxes>();
    axes.onGather.Connect(drive.audio, [&](float) { axes.Feed("Vertical", 1); });
    drive.game.Run(1.5f);
    EXPECT_EQ(drive.heard.revLimit, 6400);
    EXPECT_GE(drive.heard.revs, 6400);
    EXPECT_EQ(drive.audio.simulatedGear(), 0);

    // The gas is still being fed from here on, yet the revs must fall.
    drive.audio.isHeatingEngine = false;
    drive.game.Run(2);
    EXPECT_LE(drive.heard.revs, 701);
}

TEST(VehicleAudio, EachGearIsOneShortShiftWithTheGasLifted) {
    Drive drive;
    drive.audio.isHeatingEngine = false;
    drive.car.throttleInput = 1;
    for (int gear = 1; gear <= 4; ++gear) {
        // Stops as the shift begins: the new gear is already set, and the gas is heard as lifted
        // although throttleInput stays at 1.
        ASSERT_TRUE(drive.game.RunUntil([&] { return drive.heard.isShifting; }));
        EXPECT_EQ(drive.audio.simulatedGear(), gear);
        EXPECT_FALSE(drive.heard.gasPedal);
        drive.game.Run(0.25f);
        EXPECT_FALSE(drive.heard.isShifting);
        EXPECT_TRUE(drive.heard.gasPedal);
    }
    drive.car.throttleInput = -1;
    EXPECT_TRUE(drive.game.RunUntil([&] { return drive.heard.isReversing; }));
}

TEST(VehicleAudio, ACarHiddenAtSpeedComesBackIdling) {
    Drive drive;
    drive.audio.isHeatingEngine = false;
    drive.car.throttleInput = 1;
    ASSERT_TRUE(drive.game.RunUntil([&] { return drive.audio.simulatedGear() == 3; }));
    drive.car.throttleInput = 0;
    // Hidden and shown again with no frame between, so the gear has to be reset by the switch
    // itself or very soon after.
    drive.car.Object().SetActive(false);
    drive.car.Object().SetActive(true);

    drive.game.Run(0.05f);
    EXPECT_EQ(drive.audio.simulatedGear(), 0);
    EXPECT_FALSE(drive.heard.isShifting);
}

TEST(VehicleAudio, ACrashIsHeardOverTheEngineAndSwitchingOffSilencesTheCar) {
    Drive drive(AudioDevice::Output::Loopback);
    drive.game.Object("wall").SetActive(true);
    const float idling = test::Peak(drive.Record(0.5f));
    EXPECT_GT(idling, 0.05f);

    // At 15 m/s the 3.4 m to the wall takes about 0.23 s, so the crash falls inside the 0.8 s
    // recording.
    drive.car.cachedRigidbody()->velocity = {0, 0, 15};
    EXPECT_GT(test::Peak(drive.Record(0.8f)), 0.5f);

    drive.audio.SetEnabled(false);
    drive.game.Object("EngineSound").SetActive(false);
    // Leaves time for sounds already playing to die away before the silence is measured.
    drive.game.Run(0.5f);
    EXPECT_LT(test::Peak(drive.Record(0.1f)), 1e-4f);
}

}  // namespace
}  // namespace Korvex
