/*
 * Boots a game into a race, waits out the countdown and then drives the local car frame by frame
 * through posted key events. Both constructors end in `WaitForTheStart`, which also finds the
 * course that `Drive` follows. The driving methods decide on `Buttons`, and `Press` posts only
 * what differs from `held`, so that field has to match the keys the game was last told about.
 */
#include "support/autopilot_race.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/input.h"
#include "game/data/data_manager.h"
#include "game/race/car_controller.h"
#include "game/race/course.h"
#include "game/race/game_manager.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"

namespace test {

AutopilotRace::AutopilotRace(int track)
    : game([track](app::ApplicationSetup& setup) {
          setup.settings.game.developmentScene = game::CareerScene(track);
      }) {
    WaitForTheStart();
}

AutopilotRace::AutopilotRace(int track, game::MapMode mode, const std::function<void(TestGame&)>& prepare) {
    game.RunToScene(game::kMainMenuScene);
    // `prepare` runs before the race data is written, so the mode, track and state set below win
    // over its choices.
    if (prepare) prepare(game);
    game::DataManager& data = *game::DataManager::Instance();
    data.SetGameMode(game::GameMode::SINGLEPLAYER);
    data.SetMapIndex(track);
    data.SetMapMode(mode);
    data.SetGameState(game::GameState::PRE_START);
    game::ScenesManager::Instance()->FadeToLevel(game::CareerScene(track));
    WaitForTheStart();
}

void AutopilotRace::WaitForTheStart() {
    const auto isRacing = [] {
        const game::GameManager* race = game::GameManager::Instance();
        return race && race->GetGameState() == game::GameState::RACING;
    };
    EXPECT_TRUE(game.RunUntil(isRacing, 30)) << "the race did not start";
    // The last course with a line is kept if there are several. Finding none throws, since `Drive`
    // dereferences the pointer.
    game.World().ForEach([&](engine::SceneObject& object) {
        if (const auto* found = object.Get<game::Course>(); found && found->line) course = found;
    });
    if (!course) throw std::runtime_error("the race has no course to follow");
}

game::CarController& AutopilotRace::Car() { return *game::GameManager::Instance()->LocalCar(); }

engine::RigidBody& AutopilotRace::Body() { return *Car().vehicleManager->carRigidbody; }

void AutopilotRace::Hold(const playtest::Buttons& buttons, float seconds, const std::function<bool()>& stop) {
    Press(buttons);
    // `stop` is asked before each step, so one that already holds costs no frame. Half a second
    // gives frames 0 to 29, thirty steps.
    for (int frame = 0; frame < seconds * 60 && !(stop && stop()); ++frame) game.Step();
    Press({});
}

void AutopilotRace::Drive(float seconds, const std::function<bool()>& stop) {
    // Not-a-number stands for no pace at all, which leaves zero spare seconds as a real request.
    Drive(seconds, stop, std::numeric_limits<float>::quiet_NaN());
}

void AutopilotRace::Drive(float seconds, const std::function<bool()>& stop, float spareSeconds) {
    const game::CourseLine& line = *course->line;
    playtest::Autopilot pilot(line, course->width);
    if (hugging) pilot.HugTheOutside(*hugging);
    float along = line.Locate(Body().WorldCenterOfMass());
    float travelled = 0;
    for (int frame = 0; frame < seconds * 60 && !stop(); ++frame) {
        const engine::Vec3 position = Body().WorldCenterOfMass();
        const float now = line.Locate(position, along);
        // Takes the shorter way round, so that crossing the line is no jump backwards: from 990 to
        // 10 on a line of 1000 the difference is -980 and the remainder 20.
        travelled += std::remainder(now - along, line.Length());
        along = now;
        if (!std::isnan(spareSeconds)) {
            const float left = static_cast<float>(Car().lapTotal) * line.Length() - travelled;
            const float time = game::GameManager::Instance()->GetRaceTime() - spareSeconds;
            // The corners are taken more slowly than the pace, and the straights make up for them.
            constexpr float kStraightsOverAverage = 1.3f;
            // With 2500 to go and 100 seconds to use, the limit is 1.3 * 2500 / 100 = 32.5. At one
            // second or less the cap is lifted, as the quotient would soar or turn negative.
            pilot.LimitSpeed(time > 1 ? kStraightsOverAverage * left / time : 1e9f);
        }
        Press(pilot.Drive(playtest::CarState::Of(Body()), TestGame::kFrame));
        game.Step();
    }
    Press({});
}

bool AutopilotRace::DriveToTheEnd(float seconds) {
    const auto hasEnded = [&] { return Car().gameState == game::GameState::FINISHED; };
    Drive(seconds, hasEnded);
    return hasEnded();
}

bool AutopilotRace::DriveToTheEndUsingTheClock(float spareSeconds) {
    const auto hasEnded = [&] { return Car().gameState == game::GameState::FINISHED; };
    Drive(game::GameManager::Instance()->GetRaceTime() + 5, hasEnded, spareSeconds);
    return hasEnded();
}

void AutopilotRace::Press(const playtest::Buttons& next) {
    // The order must match the array that `down` builds, because both are read by the same index.
    const std::array keys{engine::Key::Left, engine::Key::Right, engine::Key::Up, engine::Key::Down,
                          engine::Key::Space};
    const auto down = [](const playtest::Buttons& buttons) {
        return std::array{buttons.steer<0, buttons.steer> 0, buttons.throttle, buttons.brake,
                          buttons.handbrake};
    };
    auto& input = game.App().Service<engine::Input>();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (down(held)[i] != down(next)[i])
            input.Post(engine::KeyEvent{.key = keys[i], .down = down(next)[i]});
    }
    held = next;
}

}  // namespace test
