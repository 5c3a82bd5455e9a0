// Whole races on the real sunset circuit, at 60 simulated frames a second, against the real account server.
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/data/data_manager.h"
#include "game/menus/admob_manager.h"
#include "game/race/car_controller.h"
#include "game/race/course.h"
#include "game/race/course_markers.h"
#include "game/race/game_manager.h"
#include "game/race/race_room.h"
#include "game/race/vehicle/vehicle_camera_controller.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "platform/rooms/room_service.h"
#include "platform/storage/preferences.h"
#include "playtest/autopilot.h"
#include "support/online_game.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Starts a signed-in game on the first track and hands it to the test once the race manager
// exists, with the countdown still to be played. The choices of mode and car are stored before the
// first frames run here, so a subclass has to pass them through the constructor rather than change
// them in its own body.
class Race : public testing::Test {
protected:
    explicit Race(MapMode mode = MapMode::TIME_LAP, int carIndex = 8) {
        online.SignIn();
        auto& preferences = game.App().Service<platform::Preferences>();
        // The replay checks need a recorded tape, so recording is switched on before the race
        // begins.
        preferences.SetInt("gameplay_record_replay_value", 1);
        preferences.SetInt("car_index_selected", carIndex);
        DataManager::Instance()->SetPlayerName("<color=red>Nina</color>");  // Drawn as written.
        DataManager::Instance()->SetMapIndex(0);
        DataManager::Instance()->SetMapMode(mode);
        DataManager::Instance()->SetGameState(GameState::PRE_START);
        // The accessors below dereference the manager without a check, so it has to exist before a
        // test body runs. EXPECT is used because the ASSERT macros return from the function, which
        // a constructor does not allow.
        EXPECT_TRUE(game.RunUntil([] { return GameManager::Instance() != nullptr; }, 10));
    }

    GameManager& Manager() { return *GameManager::Instance(); }
    CarController& Car() { return *Manager().LocalCar(); }
    engine::RigidBody& Body() { return *Car().vehicleManager->carRigidbody; }
    std::string Shown(std::string_view label) { return game.Get<engine::Label>(label).PlainText(); }
    bool IsShown(std::string_view path) { return game.Object(path).IsActive(); }

    /// Through a marker's trigger, standing still in it for a few steps.
    void Visit(const SceneObject& marker) {
        // Placed slightly above the marker with no speed, so that the car stays inside the trigger
        // for the three steps instead of passing through.
        Body().Teleport(marker.Position() + Vec3(0, 0.6f, 0), marker.Rotation());
        Body().velocity = Vec3(0);
        game.Step(3);
        // Leaving the trigger makes the next visit to the same marker a new entry, which the
        // second lap relies on. The car is left in the air, so a caller that cares where it is
        // must move it again.
        Body().Teleport(marker.Position() + Vec3(0, 40, 0), marker.Rotation());  // Out again, above it.
        Body().velocity = Vec3(0);
        game.Step(2);
    }
    // Follows the links from the first gate until they return to it or end in null. The gates come
    // out in driving order, and the test below checks that the start and finish line is the last
    // of them.
    std::vector<Checkpoint*> Gates() {
        std::vector<Checkpoint*> gates;
        for (Checkpoint* gate = Manager().FirstCheckpoint(); gate && (gates.empty() || gate != gates.front());
             gate = gate->next.Get()) {
            gates.push_back(gate);
        }
        return gates;
    }

    /// The autopilot at the wheel, with the player's own keys.
    void Drive(float seconds) {
        const Course* course = nullptr;
        game.World().ForEach([&](SceneObject& object) {
            // A course without a line is passed over, because the autopilot is built from the line
            // itself.
            if (auto* found = object.Get<Course>(); found && found->line) course = found;
        });
        ASSERT_TRUE(course);
        playtest::Autopilot pilot(*course->line, course->width);
        auto& input = game.App().Service<engine::Input>();
        playtest::Buttons held;
        // Posts an event just for the keys whose state changes between two frames, as a keyboard
        // would. Steering is one signed number but two keys: going from -1 to 1 releases Left and
        // presses Right, while throttle and brake stay as they were.
        const auto press = [&](const playtest::Buttons& next) {
            const std::array keys{engine::Key::Left, engine::Key::Right, engine::Key::Up, engine::Key::Down};
            const std::array before{held.steer<0, held.steer> 0, held.throttle, held.brake};
            const std::array after{next.steer<0, next.steer> 0, next.throttle, next.brake};
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (before[i] != after[i]) input.Post(engine::KeyEvent{.key = keys[i], .down = after[i]});
            }
            held = next;
        };
        // At 60 frames a second, 25 seconds are at most 1500 frames. The loop ends sooner if the
        // car leaves the RACING state, and the hook runs after the step so that it sees that
        // frame's result.
        for (int frame = 0; frame < seconds * 60 && Car().gameState == GameState::RACING; ++frame) {
            press(pilot.Drive(playtest::CarState::Of(Body()), test::TestGame::kFrame));
            game.Step();
            onFrame();
        }
        // Lets go of whatever is still held, or the car would go on steering and accelerating in
        // the steps that follow.
        press({});
    }

    void Brake(float seconds) {
        auto& input = game.App().Service<engine::Input>();
        input.Post(engine::KeyEvent{.key = engine::Key::Down, .down = true});
        game.Run(seconds);
        input.Post(engine::KeyEvent{.key = engine::Key::Down, .down = false});
        // One more step lets the game take in the release before the caller reads its state.
        game.Step();
    }

    // Asks the server rather than the local player data, so the tests see what was really
    // credited.
    int Gold() { return online.ServerValue(UserDataIndex::GOLD); }

    // Must stay above the reference to its game, since members are initialised in the order of
    // their declaration.
    test::OnlineGame online{
        [](app::ApplicationSetup& setup) { setup.settings.game.developmentScene = "track_0"; }};
    test::TestGame& game = online.game;
    // Starts as a function that does nothing, because calling an empty std::function throws.
    std::function<void()> onFrame = [] {};
};

// One race from the countdown to the second ad, where later parts build on earlier ones: the drift
// puts points on the end panel, the laps finish the race, and the recorded drive supplies the
// replay. Moving a part changes what the following ones find.
TEST_F(Race, CountsDownDriftsLapsInOrderFinishesAndPaysOnce) {
    // The countdown: 5 at once, then a number a second, then GO! for a second.
    std::vector<std::string> messages;
    float goAt = 0;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            const std::string text = IsShown("MessagePanel") ? Shown("message_value") : "";
            // The condition runs again and again while a message stays up, so a text is kept just
            // when it differs from the last one.
            if (!text.empty() && (messages.empty() || messages.back() != text)) messages.push_back(text);
            if (text == "GO!" && goAt == 0) goAt = static_cast<float>(game.World().Time().now);
            // Racing begins while GO! is still on screen, so the wait also needs the panel to
            // close; otherwise it could end too early.
            return Manager().GetGameState() == GameState::RACING && !IsShown("MessagePanel");
        },
        10));
    EXPECT_THAT(messages, ElementsAre("5", "4", "3", "2", "1", "GO!"));
    EXPECT_EQ(Car().lapTotal, 2);
    EXPECT_EQ(Shown("status_max_lap_value"), "2");
    EXPECT_TRUE(game.Object("Checkpoints").IsActive());
    EXPECT_FALSE(game.Object("Flags").IsActive());
    // The clock starts at 180 seconds and already runs while GO! is shown, so it stands at 02:59
    // by now.
    EXPECT_THAT(Shown("status_minute_value") + Shown("status_second_value"), "0259");

    // A drift that arms, scores and is committed.
    bool wasArmed = false;
    // Being able to drift can come and go between frames, so the flag remembers whether it was
    // ever true during the drive.
    onFrame = [&] { wasArmed = wasArmed || Car().IsCarCanDrift(); };
    Drive(25);
    EXPECT_TRUE(wasArmed);
    const float pending = Car().Score().PendingSum();
    EXPECT_GT(pending, 0);
    EXPECT_THAT(Shown("drift_score_value"), HasSubstr(" DP"));
    Brake(4);  // The drift ends and its points are committed.
    // At least, not exactly: points committed earlier are in the total too, and the drift can
    // still score while the car brakes.
    ASSERT_GE(Car().Score().total, pending);
    EXPECT_FALSE(IsShown("DriftInfoPanel"));
    // The tags are found in the plain text, which shows that the name was drawn as letters and not
    // taken as markup.
    EXPECT_THAT(Shown("player_rank_0_value"), HasSubstr("1. <color=red>Nina</color>"));

    // A wall: the pending points go and no drift starts for 3 seconds.
    const std::vector<SceneObject*> walls = Helper::FindAllObjectByTag("Wall");
    ASSERT_FALSE(walls.empty());
    Body().Teleport(walls.front()->Position(), walls.front()->Rotation());
    game.Step(3);
    EXPECT_TRUE(Car().IsTouchWallDelay());
    EXPECT_NE(Car().GetClosestTarget().second, Vec3(0));  // The wall rays see the barrier.
    EXPECT_EQ(Car().Score().PendingSum(), 0);
    // Just past the 3 seconds for which a wall blocks drifting.
    game.Run(3.1f);
    EXPECT_FALSE(Car().IsTouchWallDelay());

    // Laps count only when the gates are passed in order.
    const std::vector<Checkpoint*> gates = Gates();
    ASSERT_GE(gates.size(), 3U);
    ASSERT_TRUE(gates.back()->isStartFinish);
    // Goes to the third gate and then to the finish line without the first two, which must not
    // count as a lap.
    Visit(gates[2]->Object());
    Visit(gates.back()->Object());
    EXPECT_EQ(Car().lapCount, 0);
    // Read before the laps, because finishing the race is what pays.
    const int goldBefore = Gold();
    for (int lap = 1; lap <= 2; ++lap) {
        for (const Checkpoint* gate : gates) Visit(gate->Object());
        if (lap == 1) {
            EXPECT_EQ(Shown("status_curr_lap_value"), "1");
        }
    }
    game.Step(2);
    ASSERT_EQ(Car().gameState, GameState::FINISHED);
    EXPECT_TRUE(Car().IsMissionSuccess());
    EXPECT_EQ(Manager().GetGameState(), GameState::FINISHED);
    const int earnings = Car().Gold().earnings;
    EXPECT_GT(earnings, 0);

    // The end panel counts the totals up one after another, then the gold.
    EXPECT_TRUE(IsShown("EndGamePanel"));
    EXPECT_FALSE(IsShown("StatusPanel"));
    EXPECT_FALSE(IsShown("endgame_drift_note_title"));
    EXPECT_FALSE(game.Get<engine::Button>("endgame_retry_button").interactable);
    // Half a second is partway through the first total, so the label must not show its final
    // number yet. At 1.1 seconds that total is complete and the retry button works; at 5.3 seconds
    // the gold has been counted as well.
    game.Run(0.5f);
    const int totalSpeed = Car().GetCurrentDriftScoreValues()[0];
    EXPECT_THAT(Shown("endgame_speed_score_value"), HasSubstr(" DP"));
    EXPECT_NE(Shown("endgame_speed_score_value"), fmt::format("{} DP", totalSpeed));
    game.Run(0.6f);
    EXPECT_EQ(Shown("endgame_speed_score_value"), fmt::format("{} DP", totalSpeed));
    EXPECT_TRUE(game.Get<engine::Button>("endgame_retry_button").interactable);
    game.Run(4.2f);
    EXPECT_EQ(Shown("endgame_total_earnings_gold_value"), std::to_string(earnings));
    EXPECT_EQ(Gold(), goldBefore + earnings);
    EXPECT_EQ(Shown("endgame_best_score_value"), fmt::format("{} DP", Car().GetCurrentDriftScoreValues()[3]));

    // The replay plays every recorded step, and then hands the panel back.
    const std::size_t recorded = Car().Tape().Size();
    ASSERT_GT(recorded, 1000U);
    game.Get<engine::Button>("endgame_replay_button").Click();
    game.Step();
    EXPECT_TRUE(IsShown("ReplayPanel"));
    EXPECT_FALSE(IsShown("EndGamePanel"));
    // The tape plays one sample every 0.02 seconds, so 1500 samples take 30 seconds; the 2 extra
    // are slack.
    ASSERT_TRUE(game.RunUntil([&] { return !Car().IsPlaybackReplay(); }, recorded * 0.02f + 2));
    EXPECT_EQ(Car().PlayedSamples(), recorded);
    game.Step();
    EXPECT_TRUE(IsShown("EndGamePanel"));
    EXPECT_EQ(Manager().GetRaceTime(), 0);

    // Double gold, once: the ad must stay on screen for 5 s.
    ASSERT_TRUE(IsShown("endgame_watch_ads_button"));
    game.Get<engine::Button>("endgame_watch_ads_button").Click();
    game.Run(5.3f);
    EXPECT_FALSE(IsShown("endgame_watch_ads_button"));
    EXPECT_EQ(Shown("endgame_total_earnings_gold_value"), std::to_string(2 * earnings));
    game.Get<engine::Button>("ad_close_button").Click();
    game.Run(1);
    EXPECT_EQ(Gold(), goldBefore + 2 * earnings);
    // The button is gone by now, so the prize is chosen directly. The ad runs its full time again,
    // yet the gold on the server must not move.
    AdmobManager::Instance()->SetPrizeIndex(static_cast<int>(AdPrizeIndex::DOUBLE_GOLD));
    AdmobManager::Instance()->ShowRewardedAd();
    game.Run(5.3f);
    AdmobManager::Instance()->CloseAd();
    game.Run(1);
    EXPECT_EQ(Gold(), goldBefore + 2 * earnings);
}

// Covers the countdown first and then the drive, since both have to stop under an ad and carry on
// from where they were.
TEST_F(Race, TheRaceStandsStillWhileAnAdCoversIt) {
    AdmobManager& ads = *AdmobManager::Instance();
    ads.ShowInterstitial();
    game.Run(3);
    EXPECT_EQ(Manager().GetGameState(), GameState::COUNTDOWN);
    EXPECT_EQ(Shown("message_value"), "5");
    ads.CloseAd();
    ASSERT_TRUE(game.RunUntil([&] { return Manager().GetGameState() == GameState::RACING; }, 7));

    auto& input = game.App().Service<engine::Input>();
    input.Post(engine::KeyEvent{.key = engine::Key::Up, .down = true});
    game.Run(2);
    const float speed = glm::length(Body().velocity);
    ads.ShowInterstitial();
    // The clock and position are read after a step with the ad up, so the comparison starts from a
    // race that has already stopped.
    game.Step();
    const float clock = Manager().GetRaceTime();
    const Vec3 at = Car().Object().Position();
    game.Run(2);
    EXPECT_EQ(Manager().GetRaceTime(), clock);
    EXPECT_LT(glm::distance(Car().Object().Position(), at), 0.01f);
    ads.CloseAd();
    game.Step(2);
    // The throttle key is still down, so the two steps since the ad closed may add a little speed.
    EXPECT_NEAR(glm::length(Body().velocity), speed, 1.5f);  // It drives on as it was.
    game.Run(1);
    EXPECT_LT(Manager().GetRaceTime(), clock - 0.9f);
    EXPECT_GT(glm::distance(Car().Object().Position(), at), 1.0f);
    input.Post(engine::KeyEvent{.key = engine::Key::Up, .down = false});
}

// The calls go to everyone, this client included, with arguments missing, of the wrong type or of
// the wrong number. Each has to be ignored without an exception and leave the race as it was.
TEST_F(Race, ARaceCallWithWrongArgumentsFromAnotherClientIsDropped) {
    ASSERT_TRUE(game.RunUntil([&] { return Manager().GetGameState() == GameState::RACING; }, 10));
    auto& room = game.World().services.Get<platform::RoomService>();
    const int car = Car().ViewId();
    const float total = Car().Score().total;
    const struct {
        int view;
        const char* method;
        platform::RoomArguments arguments;
    } calls[] = {
        {RaceRoom::kRaceManagerView, "StartCountdown", {}},
        {RaceRoom::kRaceManagerView, "StartCountdown", {std::string("soon")}},
        {car, "CorrectedTotalDriftScore", {5}},
        {car, "CorrectedTimeAndPosition", {1.0f, 2.0f, 3.0f}},
        {car, "CorrectedTimeAndPosition", {1.0f, 2}},
    };
    for (const auto& call : calls) {
        EXPECT_NO_THROW(room.Call(call.view, call.method, platform::CallTarget::All, call.arguments))
            << call.method;
    }
    game.Step();
    EXPECT_EQ(Manager().GetGameState(), GameState::RACING);
    EXPECT_EQ(Car().gameState, GameState::RACING);
    EXPECT_TRUE(Car().IsEnabled());
    EXPECT_EQ(Car().Score().total, total);
    // Even a well-formed one: the player's own car keeps its own count, which no call overwrites.
    room.Call(car, "CorrectedTotalDriftScore", platform::CallTarget::All, {123.0f});
    EXPECT_EQ(Car().Score().total, total);
}

TEST_F(Race, TheReplayCameraShowsTheTouchPadOnlyWhileItOrbits) {
    engine::Camera* camera = engine::Camera::Main(game.World());
    ASSERT_TRUE(camera && camera->Object().Parent());
    const auto& rig = *camera->Object().Parent()->Get<Korvex::VehicleCameraController>();
    bool hasOrbited = false;
    for (int press = 0; press < 4; ++press) {
        Manager().SetCameraMode();
        const bool isOrbit = rig.mode == Korvex::VehicleCameraController::Mode::MouseOrbit;
        hasOrbited = hasOrbited || isOrbit;
        EXPECT_EQ(game.Object("Touchpad").IsActive(), isOrbit) << press;
    }
    // Without this the loop would also pass if no press ever reached the orbit mode.
    EXPECT_TRUE(hasOrbited);
}

class FlagRace : public Race {
protected:
    // Index 99 lies beyond the list of cars, so these tests also cover the fallback to a valid
    // car.
    FlagRace() : Race(MapMode::CAPTURE_FLAG, 99) {}
};

TEST_F(FlagRace, FlagsAddSecondsAndARaceThatEndsOnTheClockCreditsNothing) {
    ASSERT_TRUE(game.RunUntil([&] { return Manager().GetGameState() == GameState::RACING; }, 10));
    EXPECT_EQ(Car().vehicleManager->carName, "toyota_trueno_ae86");  // The stored index was out of range.
    EXPECT_FALSE(game.Object("Checkpoints").IsActive());
    EXPECT_TRUE(Manager().FirstCheckpoint());  // Found once for every car, though the course is hidden now.
    SpawnFlag* first = Manager().FirstFlag();
    ASSERT_TRUE(first && first->next);
    const float before = Manager().GetRaceTime();
    // The trigger sits on a child of the flag's object, so it is the child's position that has to
    // be visited.
    auto* flag = Helper::FindComponentInChildren<TriggerFlag>(first->Object());
    ASSERT_TRUE(flag);
    Visit(flag->Object());
    EXPECT_EQ(Car().lapCount, 1);
    // The visit takes five steps, about 0.08 seconds of running clock, which the tolerance of 0.2
    // covers.
    EXPECT_NEAR(Manager().GetRaceTime(), before + first->incTimer, 0.2f);
    EXPECT_FALSE(first->Object().IsActive());
    EXPECT_TRUE(first->next->Object().IsActive());

    // The control panel's reset: back to the last reset point passed, facing its way, still spinning.
    const SceneObject& reset = game.Object("ResetPoints/reset_1");
    Visit(reset);
    // Far from the reset point and turned to no rotation, so that both the position and the facing
    // have to be restored.
    Body().Teleport(reset.Position() + Vec3(30, 1, 0), Quat(1, 0, 0, 0));
    Body().velocity = Vec3(5, 0, 0);
    Body().angularVelocity = Vec3(0, 1, 0);
    Manager().ResetCarPosition();
    EXPECT_LT(glm::distance(Car().Object().Position(), reset.Position()), 1e-3f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(glm::dot(Car().Object().Rotation(), reset.Rotation())), 0.9999f);
    EXPECT_EQ(Body().velocity, Vec3(0));
    EXPECT_EQ(Body().angularVelocity, Vec3(0, 1, 0));

    const int goldBefore = Gold();
    // Leaves half a second on the clock, so the 0.6 seconds that follow run it out.
    Manager().SetRaceTime(true, 0.5f);
    game.Run(0.6f);
    ASSERT_EQ(Car().gameState, GameState::FINISHED);
    EXPECT_FALSE(Car().IsMissionSuccess());
    // Longer than the end panel needs to count, so gold credited late would still be noticed
    // below.
    game.Run(6);
    EXPECT_TRUE(IsShown("endgame_drift_note_title"));
    EXPECT_EQ(Shown("endgame_drift_completed_title"), "Time's up");
    EXPECT_FALSE(IsShown("endgame_watch_ads_button"));
    EXPECT_EQ(Gold(), goldBefore);

    // The replay shows the flag course as it was at the start.
    game.Get<engine::Button>("endgame_replay_button").Click();
    // Checked without a step in between: the click itself puts the flags back.
    EXPECT_TRUE(first->Object().IsActive());
    EXPECT_FALSE(first->next->Object().IsActive());
    // Driving through the first flag again takes it again.
    ASSERT_TRUE(game.RunUntil([&] { return !Car().IsPlaybackReplay(); }, 3));
    EXPECT_FALSE(first->Object().IsActive());
    EXPECT_TRUE(first->next->Object().IsActive());
    // The replay took a flag that adds seconds, yet none of them are left on the clock.
    EXPECT_EQ(Manager().GetRaceTime(), 0);
}

}  // namespace
}  // namespace game
