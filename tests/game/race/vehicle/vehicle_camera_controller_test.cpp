/*
 * Moves a car along scripted paths and checks where the vehicle camera ends up, which way it looks
 * and what it would show. CameraGame loads a small scene with a car placed by hand, so each path
 * is exact; TrackCamera drives a simulated car instead and records the eye after each frame.
 * Expectations inside a Play callback see the frame before, because the callback runs ahead of the
 * step. Two tests repeat one path at 30, 45 and 60 frames a second and compare the results.
 */
#include "game/race/vehicle/vehicle_camera_controller.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/race/vehicle/vehicle_view_config.h"
#include "platform/controls/touch_pad.h"
#include "support/test_car.h"
#include "support/ui_game.h"

namespace Korvex {
namespace {

using engine::Vec3;
using Mode = VehicleCameraController::Mode;

// The floor is 2 m thick and centred at -1, so its top is at y = 0. The wall is 1 m thick and
// centred at z = -3.5, so its face towards the car is at z = -3, which the wall test relies on. It
// starts inactive to leave the other tests open space behind the car.
constexpr std::string_view kCar = R"(
    {prefab: ui/touchpad},
    {name: floor, position: [0, -1, 0], BoxCollider: {size: [2000, 2, 2000]}},
    {name: wall, active: false, position: [0, 0, -3.5], BoxCollider: {size: [40, 20, 1]}},
    {name: car, VehicleViewConfig: {}, children: [
      {name: rig, VehicleCameraController: {}, children: [{name: eye, Camera: {}}]}]})";

/// A car without physics, which the test moves by hand.
struct CameraGame : test::UiGame {
    CameraGame() : UiGame(kCar) {
        view.SetupViewForGame();
        rig.SetupCameraForGame();
        Step();
    }

    /// Calls `move` with the time before each frame.
    void Play(float seconds, int framesPerSecond, const std::function<void(float)>& move) {
        const float frame = 1 / static_cast<float>(framesPerSecond);
        // Rounding keeps the frame count whole when the division lands just under it, and time is
        // multiplied out so that no error builds up. At 45 frames a second, 8 s give 360 calls,
        // the first with one frame's time and the last with 8.
        for (int i = 1; i <= std::lround(seconds / frame); ++i) {
            move(static_cast<float>(i) * frame);
            App().StepSimulated(frame);
        }
    }

    void Put(Vec3 position, float heading) {
        car.local.position = position;
        car.local.rotation = engine::AngleAxis(heading, engine::kUp);
    }

    float ViewHeading() const { return Heading(eye.Rotation() * engine::kForward); }

    /// From -1 to 1 across the picture, for a point in the car's space.
    engine::Vec2 OnScreen(Vec3 point) const {
        const engine::Vec4 clip =
            camera.ViewProjection(16.0f / 9) * car.WorldMatrix() * engine::Vec4(point, 1);
        return engine::Vec2(clip) / clip.w;
    }

    engine::SceneObject& car = Object("car");
    engine::SceneObject& eye = Object("eye");
    engine::Camera& camera = Get<engine::Camera>("eye");
    VehicleViewConfig& view = Get<VehicleViewConfig>("car");
    VehicleCameraController& rig = Get<VehicleCameraController>("rig");
};

TEST(FollowCamera, ShowsADriftAtAnAngleAndTheSameAtEveryFrameRate) {
    std::optional<Vec3> first;
    for (const int framesPerSecond : {30, 45, 60}) {
        CameraGame game;
        // To the right round a 40 m circle at 20 m/s, through the heading of 180 degrees.
        game.Play(8, framesPerSecond, [&](float time) {
            // 20 m/s over a 40 m radius is 0.5 rad/s, so 8 s end at 4 rad, about 229 degrees, and
            // 180 is passed near 6.3 s. The drift then swings the nose a further 40 degrees
            // between 7.2 and 7.7 s.
            const float bearing = time / 2;
            const float drift = 40 * glm::smoothstep(7.2f, 7.7f, time);
            game.Put(40.0f * Vec3(1 - std::cos(bearing), 0, std::sin(bearing)),
                     glm::degrees(bearing) + drift);
        });
        // The nose ends at about 269 degrees. The remainder brings the difference into -180 to
        // 180, so 394 counts as 34. A result of 30 to 45 puts the view between 224 and 239
        // degrees, close to the direction of travel and not to the nose.
        const float seenAngle = std::remainder(glm::degrees(4.0f) + 40 - game.ViewHeading(), 360.0f);
        EXPECT_GT(seenAngle, 30);
        EXPECT_LT(seenAngle, 45);
        if (!first) first = game.eye.Position();
        EXPECT_LT(glm::distance(game.eye.Position(), *first), 0.03f) << framesPerSecond;
    }
}

TEST(FollowCamera, StaysBehindACarThatReversesOverBumps) {
    CameraGame game;
    const float restHeight = game.eye.Position().y;
    game.Play(3, 60, [&](float time) {
        EXPECT_NEAR(game.ViewHeading(), 0, 0.01f);
        EXPECT_NEAR(game.eye.Position().y, restHeight, 0.04f);
        // Reversing at 4 m/s² reaches 12 m/s after 3 s, yet the view must not swing round to face
        // the motion. The 8 cm bumps may move the eye by no more than 4 cm.
        game.Put({0, 0.08f * std::sin(30 * time), -2 * time * time}, 0);
        // Put writes the whole rotation, so the pitch has to be set after it.
        game.car.local.rotation = engine::AngleAxis(3 * std::cos(30 * time), engine::kRight);
    });
}

TEST(FollowCamera, FramesSmallAndLargeCarsAlikeWithTheRoadAboveTheRoof) {
    for (const Vec3& size : {Vec3(1.6f, 1.45f, 3.6f), Vec3(2, 1.1f, 4.6f), Vec3(2, 1.85f, 4.9f)}) {
        SCOPED_TRACE(size.z);
        CameraGame game;
        game.view.SetBody({{-size.x / 2, 0.2f, -size.z / 2}, {size.x / 2, size.y, size.z / 2}}, {});
        game.Step();
        // The lower rear edge has to land near the same picture height for each size, where -1 is
        // the bottom of the picture.
        EXPECT_NEAR(game.OnScreen({0, 0.2f, -size.z / 2}).y, -0.65f, 0.1f);
        EXPECT_GT(game.OnScreen({0, 0, 12}).y, game.OnScreen({0, size.y, 0}).y);
    }
}

TEST(FollowCamera, CutsAfterATeleportAndKeepsOutOfAWall) {
    CameraGame game;
    const Vec3 seat = game.eye.Position();
    game.Put({1.5f, 0, 1}, 90);
    game.Step();
    // The car stood unturned at the origin when the seat was read, so the seat is also a position
    // in the car's space. After a jump of 1.8 m and a quarter turn the eye must be back there in a
    // single frame, with no easing.
    EXPECT_LT(glm::distance(game.eye.Position(), Vec3(game.car.WorldMatrix() * engine::Vec4(seat, 1))),
              0.001f);

    game.Put({}, 0);
    game.Object("wall").SetActive(true);
    game.Step(2);
    EXPECT_NEAR(game.eye.Position().z, -2.7f, 0.15f);

    game.Object("wall").SetActive(false);
    game.Step();
    // With the wall gone the eye must not leap back: one frame later it is still short of where
    // the wall's face was, and it has 3 s to regain its seat.
    EXPECT_GT(game.eye.Position().z, -3);
    game.Run(3);
    EXPECT_NEAR(game.eye.Position().z, seat.z, 0.01f);
}

TEST(OrbitCamera, StartsInFrontTurnsWhenLeftAloneAndObeysThePadWithinLimits) {
    CameraGame game;
    auto& pad = game.Get<platform::TouchPad>("Touchpad");
    game.view.SetupViewForGarage();
    game.rig.SetupCameraForGarage();
    game.rig.orbit.touchpad = &pad;
    game.Step();
    EXPECT_EQ(game.camera.fieldOfView, 60);
    EXPECT_GT(game.eye.Position().z, 2);
    EXPECT_GT(game.eye.Position().x, 2);

    const float start = game.ViewHeading();
    pad.manualRotate = true;
    game.Run(5);
    EXPECT_FLOAT_EQ(game.ViewHeading(), start);
    pad.manualRotate = false;
    game.Run(5);
    EXPECT_GT(game.ViewHeading(), start + 5);

    game.Swipe({600, 10}, {0, 700});
    game.Send(engine::WheelEvent{{600, 10}, {0, -50}});
    game.Run(1);
    const Vec3 arm = game.Object("rig").Position();
    // The car is at the origin, so the rig's position is the whole arm from car to camera. Its
    // elevation is compared with viewMinHeight, which is therefore an angle in degrees and not a
    // length.
    EXPECT_NEAR(glm::degrees(std::asin(arm.y / glm::length(arm))), game.view.viewMinHeight, 0.01f);
    EXPECT_NEAR(glm::length(arm), game.view.viewMaxDistance, 0.3f);
}

TEST(OrbitCamera, SwingsRoundToTheViewAScreenAimsItAtAndHoldsItThere) {
    CameraGame game;
    auto& pad = game.Get<platform::TouchPad>("Touchpad");
    game.view.SetupViewForGarage();
    game.rig.SetupCameraForGarage();
    game.rig.orbit.touchpad = &pad;
    // A turned car tells a yaw counted from the car apart from one counted from the world.
    game.Put(Vec3(0), 30);
    game.Run(20);  // Turning by itself meanwhile.

    pad.manualRotate = true;
    // Asked for from behind the car, and farther back than the garage lets it stand.
    game.rig.orbit.aim = OrbitAim{.yaw = -38, .pitch = 17, .distance = 9};
    game.Run(2);
    // Reaching the aim empties it, and the view has to stay put without it.
    EXPECT_FALSE(game.rig.orbit.aim);
    const auto fromNose = [&] {
        // The car's rotation is undone, so 0 means straight ahead of the nose and 180 straight
        // behind.
        const Vec3 arm =
            glm::inverse(game.car.Rotation()) * (game.Object("rig").Position() - game.car.Position());
        return glm::degrees(std::atan2(arm.x, arm.z));
    };
    const Vec3 arm = game.Object("rig").Position() - game.car.Position();
    // The aim counts yaw from the tail, so 38 there is 142 from the nose.
    EXPECT_NEAR(std::abs(fromNose()), 180 - 38, 1);
    EXPECT_NEAR(glm::degrees(std::asin(arm.y / glm::length(arm))), 17, 1);
    EXPECT_NEAR(glm::length(arm), game.view.viewMaxDistance, 0.3f);
    const float held = fromNose();
    game.Run(5);
    EXPECT_FLOAT_EQ(fromNose(), held);
}

TEST(TracksideCamera, StandsStillAndHopsAheadWithTheCarAlwaysInTheMiddle) {
    CameraGame game;
    game.rig.mode = Mode::LookAt;
    game.Step();
    Vec3 post = game.eye.Position();
    int hops = 0;
    game.Play(12, 30, [&](float time) {
        // The comparison is with the stored post and not with the last frame, so even a slow creep
        // would add up and count as a hop.
        if (glm::distance(post, game.eye.Position()) > 0.01f) {
            ++hops;
            post = game.eye.Position();
            EXPECT_GT(post.z, game.car.Position().z + 20);
        }
        EXPECT_LT(glm::length(game.OnScreen({})), 0.01f);
        game.Put({0, 0, 20 * time}, 0);
    });
    EXPECT_EQ(hops, 3);

    game.rig.CustomNextCameraMode();
    game.Step();
    EXPECT_NEAR(game.camera.fieldOfView, 72, 0.001f);
}

TEST(VehicleCameraController, TheButtonCyclesFourModesAndAsksForThePadInOrbit) {
    CameraGame game;
    // It starts empty, and an empty optional equals neither bool, so the first press fails the
    // comparison unless the signal fires.
    std::optional<bool> wantsPad;
    game.On(game.rig.onWantsTouchpad, [&](bool wants) { wantsPad = wants; });
    for (const Mode expected : {Mode::MouseOrbit, Mode::LookAt, Mode::AttachTo, Mode::SmoothFollow}) {
        game.rig.CustomNextCameraMode();
        game.Step();
        EXPECT_EQ(game.rig.mode, expected);
        EXPECT_EQ(wantsPad, expected == Mode::MouseOrbit);
        EXPECT_EQ(game.rig.followCenterOfMass, expected != Mode::SmoothFollow);
    }

    game.rig.SetEnabled(false);
    game.rig.CustomNextCameraMode();
    EXPECT_EQ(game.rig.mode, Mode::SmoothFollow);
}

/// Where the camera on a drifting car was in each frame.
struct CameraTrack {
    std::vector<Vec3> positions;
    std::vector<Vec3> directions;
};

CameraTrack TrackCamera(Mode mode, int framesPerSecond, float seconds) {
    test::TestCar car(test::StockCars().front(), 17);
    car.object.Add<VehicleViewConfig>().SetupViewForGame();
    auto& rig = car.object.AddChild("rig").Add<VehicleCameraController>();
    engine::SceneObject& eye = rig.Object().AddChild("eye");
    eye.Add<engine::Camera>();
    car.world.Step(0);
    rig.SetupCameraForGame();
    // Set after the setup call, so that the setup cannot replace it.
    rig.mode = mode;
    // The same controls from the start, so that the car's path is the same at every frame rate.
    car.controller.steerInput = car.controller.throttleInput = 1;

    CameraTrack track;
    for (int frame = 0; frame < std::lround(seconds * static_cast<float>(framesPerSecond)); ++frame) {
        car.world.Step(1 / static_cast<float>(framesPerSecond));
        track.positions.push_back(eye.Position());
        track.directions.push_back(eye.Rotation() * engine::kForward);
    }
    return track;
}

TEST(VehicleCameraController, EveryModeMovesSmoothlyAndAlikeAtThirtyFortyFiveAndSixtyFrames) {
    constexpr float kSeconds = 6;
    constexpr float kCut = 1;  ///< Metres in a frame.
    for (const Mode mode : {Mode::AttachTo, Mode::SmoothFollow, Mode::MouseOrbit, Mode::LookAt, Mode::Free}) {
        std::optional<Vec3> end;
        std::optional<int> firstCuts;
        for (const int framesPerSecond : {30, 45, 60}) {
            SCOPED_TRACE(
                fmt::format("mode {} at {} frames a second", static_cast<int>(mode), framesPerSecond));
            const CameraTrack track = TrackCamera(mode, framesPerSecond, kSeconds);
            const auto& at = track.positions;
            const auto& look = track.directions;
            const float frame = 1 / static_cast<float>(framesPerSecond);
            float jolt = 0;   // m/s².
            float swing = 0;  // Degrees/s².
            int cuts = 0;
            // The car is dropped in at speed; the first half second settles that.
            for (std::size_t i = framesPerSecond / 2; i < at.size(); ++i) {
                // A second difference spans three samples, so one cut spoils two of them in a row.
                // Both are skipped, but the cut is counted once, when it is the newest pair.
                if (glm::distance(at[i], at[i - 1]) > kCut || glm::distance(at[i - 1], at[i - 2]) > kCut) {
                    cuts += glm::distance(at[i], at[i - 1]) > kCut ? 1 : 0;
                    continue;
                }
                // The second difference over the frame time squared approximates acceleration: 1
                // cm at 60 frames a second is already 36 m/s².
                jolt = std::max(jolt, glm::length(at[i] - 2.0f * at[i - 1] + at[i - 2]) / (frame * frame));
                // The directions have length 1, so for small changes the length of a difference is
                // close to an angle in radians.
                swing =
                    std::max(swing, glm::degrees(glm::length(look[i] - 2.0f * look[i - 1] + look[i - 2])) /
                                        (frame * frame));
            }
            EXPECT_LT(jolt, 40);
            if (mode == Mode::LookAt) {
                // It hops ahead of the car, and the frame in which it does so may differ.
                EXPECT_EQ(cuts, firstCuts.value_or(cuts));
                firstCuts = cuts;
                continue;
            }
            EXPECT_EQ(cuts, 0);
            EXPECT_LT(swing, 1000);
            if (!end) end = at.back();
            EXPECT_LT(glm::distance(at.back(), *end), 0.05f);
        }
    }
}

}  // namespace
}  // namespace Korvex
