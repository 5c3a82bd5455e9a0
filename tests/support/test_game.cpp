/*
 * Runs the whole application without screen or sound, frame by frame on a simulated clock. The
 * constructors turn their arguments into a setup through Prepare, and all running afterwards goes
 * through Step. RunToScene and Object throw when a test could not sensibly go on, while RunUntil
 * leaves that choice to its caller.
 */
#include "support/test_game.h"

#include <gtest/gtest.h>

#include "game/shell/scenes_manager.h"

namespace test {

TestGame::TestGame(const Customise& customise) : TestGame("", customise) {}

// Prepare runs before the application exists and uses both temporary directories, so the class
// must declare them ahead of it.
TestGame::TestGame(std::string_view objects, const Customise& customise)
    : application(Prepare(objects, customise)) {}

TestGame::~TestGame() { EXPECT_EQ(TakeFault(), ""); }

void TestGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) application.StepSimulated(kFrame);
}

void TestGame::Run(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

bool TestGame::RunUntil(const std::function<bool()>& condition, float seconds) {
    const double deadline = World().Time().now + seconds;
    // Tested before the first frame, so a condition that already holds costs no game time.
    while (!condition()) {
        if (World().Time().now >= deadline) return false;
        Step();
    }
    return true;
}

void TestGame::RunToScene(std::string_view name) {
    const auto arrived = [&] {
        return World().SceneName() == name && game::ScenesManager::Instance()->IsSettled();
    };
    if (!RunUntil(arrived)) throw std::runtime_error(fmt::format("the scene {} was not reached", name));
}

engine::SceneObject& TestGame::Object(std::string_view path) {
    auto* found = World().Search([&](const engine::SceneObject& object) { return object.MatchesPath(path); });
    if (!found) throw std::runtime_error(fmt::format("there is no object '{}'", path));
    return *found;
}

std::string TestGame::TakeFault() {
    const engine::Faults& faults = World().faults;
    // The exchange stores the new count and yields the old one. With 2 taken and 3 counted it
    // returns the latest text; the next call compares 3 with 3 and returns nothing. Of several new
    // faults, just the latest is told.
    return std::exchange(faultsTaken, faults.Count()) == faults.Count() ? "" : faults.Latest();
}

app::ApplicationSetup TestGame::Prepare(std::string_view objects, const Customise& customise) const {
    app::ApplicationSetup setup;
    setup.settings.game.dataDirectory = data.Path();
    setup.screen = app::ApplicationSetup::Screen::None;
    setup.sound = engine::AudioDevice::Output::None;
    setup.assets = setup.assets.OverlaidWith(overlay.Path());
    if (!objects.empty()) {
        overlay.Write("scenes/TestScene.yaml", fmt::format("objects:\n{}", objects));
        setup.firstScene = "TestScene";
    }
    // Runs last, so a test can override any default above.
    if (customise) customise(setup);
    return setup;
}

}  // namespace test
