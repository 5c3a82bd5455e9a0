#pragma once

#include <functional>
#include <optional>

#include "game/data/game_setup.h"
#include "playtest/autopilot.h"
#include "support/test_game.h"

namespace engine {
class RigidBody;
}

namespace game {
class CarController;
class Course;
}  // namespace game

namespace test {

/// A race in the real game, driven through the player's own keys by the autopilot, from the end of its
/// countdown on.
class AutopilotRace {
public:
    /// Opens the race scene straight, as `--scene` does: a lap race by that track's table.
    explicit AutopilotRace(int track);
    /// Boots into the main menu and starts the race as the career panel does, in that mode, after `prepare`
    /// has had the menu's game, to choose a car for instance.
    AutopilotRace(int track, game::MapMode mode, const std::function<void(TestGame&)>& prepare = {});

    game::CarController& Car();
    engine::RigidBody& Body();
    const game::Course& Course() const { return *course; }

    /// Holds these keys down for that long, or until `stop` is true.
    void Hold(const playtest::Buttons& buttons, float seconds, const std::function<bool()>& stop = {});
    /// The autopilot at the wheel for at most that long, until `stop` is true.
    void Drive(float seconds, const std::function<bool()>& stop);
    /// The same, keeping the pace that the clock allows.
    void Drive(float seconds, const std::function<bool()>& stop, float spareSeconds);
    /// Drives until the car's race has ended; false if it has not within that much game time.
    bool DriveToTheEnd(float seconds);
    /// Drives a lap race to its end as a player who knows that a drift's multiplier grows with time: holding
    /// back, to cross the line with that many seconds still on the clock.
    bool DriveToTheEndUsingTheClock(float spareSeconds);

    /// How the autopilot takes the bends: in the middle when empty.
    std::optional<playtest::Hugging> hugging;

    TestGame game;

private:
    void WaitForTheStart();
    void Press(const playtest::Buttons& next);

    const game::Course* course = nullptr;
    playtest::Buttons held;
};

}  // namespace test
