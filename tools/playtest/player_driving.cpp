/*
 * Drives the player's car by turning an autopilot's choices into key events, one simulated frame
 * at a time. `Drive` looks up the car and the course in the scene, asks the `Autopilot` for the
 * next buttons from the car's present state, and posts what changed before it lets the frame pass.
 * The loop ends when the time is up, the race is finished or the car is gone, and the keys are
 * then let go.
 */
#include "game/race/course.h"
#include "game/race/game_manager.h"
#include "playtest/autopilot.h"
#include "playtest/player.h"

namespace playtest {
namespace {

using engine::Key;

constexpr std::array kDrivingKeys{Key::Left, Key::Right, Key::Up, Key::Down, Key::Space};

/// Parallel to `kDrivingKeys`.
std::array<bool, kDrivingKeys.size()> KeysOf(const Buttons& buttons) {
    return {buttons.steer == -1, buttons.steer == 1, buttons.throttle, buttons.brake, buttons.handbrake};
}

// Posts an event only for a key whose state differs. From throttle alone to throttle with steer
// -1, that is one Left press, while Up stays down without a second event.
void Press(engine::Input& input, const Buttons& before, const Buttons& after) {
    for (std::size_t i = 0; i < kDrivingKeys.size(); ++i) {
        const bool down = KeysOf(after)[i];
        if (down != KeysOf(before)[i]) input.Post(engine::KeyEvent{.key = kDrivingKeys[i], .down = down});
    }
}

engine::RigidBody& FindCar(const engine::World& world) {
    const engine::SceneObject* car = world.Search([](const engine::SceneObject& object) {
        return object.IsActive() && object.tag == "Player" && object.Get<engine::RigidBody>();
    });
    if (!car) throw Failure("there is no car to drive");
    return *car->Get<engine::RigidBody>();
}

const game::Course& FindCourse(const engine::World& world) {
    const engine::SceneObject* holder = world.Search([](const engine::SceneObject& object) {
        const auto* course = object.Get<game::Course>();
        return course && course->IsRunning() && course->line;
    });
    if (!holder) throw Failure("there is no course to drive along");
    return *holder->Get<game::Course>();
}

}  // namespace

void Player::Drive(float seconds) {
    const engine::Ref<engine::RigidBody> car = &FindCar(*world);
    const game::Course& course = FindCourse(*world);
    Autopilot autopilot(course.line.value(), course.width);

    Buttons held;
    const double end = world->Time().now + seconds;
    const auto isRaceOver = [] {
        const game::GameManager* race = game::GameManager::Instance();
        return race && race->GetGameState() == game::GameState::FINISHED;
    };
    while (car && world->Time().now < end && !isRaceOver()) {
        const Buttons next = autopilot.Drive(CarState::Of(*car), world->Time().frameSeconds);
        Press(*input, std::exchange(held, next), next);
        Frame();
    }
    // Releases what is still held, then runs one more frame so that the releases are not left
    // waiting for the next action.
    Press(*input, held, {});
    Frame();
}

}  // namespace playtest
