#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace test {

/// A component whose steps do whatever a test puts under their names.
class Probe : public engine::Component {
public:
    using Hook = std::function<void(Probe&, const std::string& step)>;

    explicit Probe(Hook onAnyStep = {}) : onAnyStep(std::move(onAnyStep)) {}
    ~Probe() override { Call("delete"); }

    std::map<std::string, std::function<void()>> on;

private:
    void OnCreate() override { Call("create"); }
    void OnEnable() override { Call("enable"); }
    void OnFirstFrame() override { Call("first"); }
    void OnPhysicsStep() override { Call("physics"); }
    void OnFrame() override { Call("frame"); }
    void OnLateFrame() override { Call("late"); }
    void OnDisable() override { Call("disable"); }
    void OnQuit() override { Call("quit"); }

    void Call(const std::string& step) {
        if (onAnyStep) onAnyStep(*this, step);
        if (const auto found = on.find(step); found != on.end()) found->second();
    }

    Hook onAnyStep;
};

/// An empty scene in the real game, and a record of what happens in it.
class SceneTest : public testing::Test {
protected:
    using Events = std::vector<std::string>;

    Probe& AddProbe(const std::string& name) { return world.CreateObject(name).Add<Probe>(); }

    /// Notes each of its steps as "name.step".
    Probe& AddRecorder(engine::SceneObject& object) {
        return object.Add<Probe>([this](Probe& probe, const std::string& step) {
            events.push_back(probe.Object().Name() + "." + step);
        });
    }

    Events TakeEvents() { return std::exchange(events, {}); }

    /// Takes one frame, which is too short for a physics step.
    void ChangeScene() {
        game.AssetOverlay().Write("scenes/Next.yaml", "objects: []");
        world.loader.Load("Next");
        game.App().StepSimulated(0);
        ASSERT_EQ(world.SceneName(), "Next");
    }

    Events events;  // First, because the game's last steps still write to it.
    TestGame game{"  []"};
    engine::World& world = game.World();
};

}  // namespace test
