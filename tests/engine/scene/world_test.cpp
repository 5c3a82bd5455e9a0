/*
 * Checks the order in which a world runs its components through creation, frames, physics, scene
 * changes and shutdown. Recording probes and routines append to one event list, which TakeEvents
 * hands over between stages, and handlers placed in a probe's "on" table act in the middle of a
 * step. Expected lists are compared in full order, so a step that moves, repeats or goes missing
 * fails the test.
 */
#include "engine/scene/world.h"

#include "engine/scene/probe.h"

namespace engine {
namespace {

using test::Probe;
using testing::ElementsAre;
using WorldTest = test::SceneTest;

// Resumed by the physics step, it then waits for a frame. In the test below that second wait is
// not met within the same world step, so "frame routine" stays out of the expected events.
Routine NoteWaits(std::vector<std::string>* events) {
    co_await NextPhysicsStep();
    events->emplace_back("physics routine");
    co_await NextFrame();
    events->emplace_back("frame routine");
}

Routine NoteNextFrame(std::vector<std::string>* events) {
    co_await NextFrame();
    events->emplace_back("routine");
}

TEST_F(WorldTest, StepsRunInOrderAndDestructionComesLast) {
    Probe& a = AddRecorder(world.CreateObject("a"));
    Probe& b = AddRecorder(world.CreateObject("b"));
    EXPECT_THAT(TakeEvents(), ElementsAre("a.create", "a.enable", "b.create", "b.enable"));

    a.StartRoutine(NoteWaits(&events));
    a.StartRoutine(NoteNextFrame(&events));
    world.tweens.Start(a, {.onComplete = [&] { events.emplace_back("tween"); }});
    // Destroy is called during a's frame, yet b still gets its own frame and late steps. Its
    // disable and delete come after everything else in the step.
    a.on["frame"] = [doomed = Ref(&b.Object())] { doomed->Destroy(); };
    world.Step(kPhysicsStep);
    EXPECT_THAT(TakeEvents(),
                ElementsAre("a.first", "b.first", "a.physics", "b.physics", "physics routine", "a.frame",
                            "b.frame", "routine", "tween", "a.late", "b.late", "b.disable", "b.delete"));
}

TEST_F(WorldTest, CreationWaitsForTheObjectToBeActiveAndHappensOnce) {
    SceneObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    Probe& probe = AddRecorder(parent.AddChild("a"));
    probe.SetEnabled(false);
    world.Step(0);
    // Neither the object nor the probe is on, so not even creation has happened.
    EXPECT_THAT(TakeEvents(), ElementsAre());

    parent.SetActive(true);
    world.Step(0);
    // An active object is enough for creation. The probe is still disabled, so it gets no enable
    // and no frame.
    EXPECT_THAT(TakeEvents(), ElementsAre("a.create"));

    probe.SetEnabled(true);
    world.Step(0);
    // Switching off and on again takes effect at once and gives a disable and an enable, but
    // "first" is not repeated.
    parent.SetActive(false);
    parent.SetActive(true);
    world.Step(0);
    EXPECT_THAT(TakeEvents(), ElementsAre("a.enable", "a.first", "a.frame", "a.late", "a.disable", "a.enable",
                                          "a.frame", "a.late"));
}

TEST_F(WorldTest, PhysicsStepsFiftyTimesASecondAtAnyFrameRate) {
    Probe& probe = AddProbe("a");
    for (const int rate : {30, 45, 60}) {
        int steps = 0;
        probe.on["physics"] = [&] { ++steps; };
        // Ten seconds at each rate must give 10 * 50 = 500 physics steps. At 60 frames a second a
        // frame lasts about 0.0167 s, less than the 0.02 s of a physics step, so the remainder has
        // to carry over from frame to frame.
        for (int frame = 0; frame < 10 * rate; ++frame) {
            world.Step(1.0f / static_cast<float>(rate));
            ASSERT_THAT(world.Time().physicsBlend, testing::AllOf(testing::Ge(0), testing::Le(1)));
        }
        EXPECT_EQ(steps, 500) << rate;
    }
}

TEST_F(WorldTest, AThrowingStepCostsOnlyItself) {
    AddProbe("a").on["frame"] = [] { throw std::runtime_error("oops"); };
    AddRecorder(world.CreateObject("b"));
    world.Step(0);
    // The fault names the component's type and its object ahead of the exception's own text.
    EXPECT_EQ(game.TakeFault(), "Probe of 'a': oops");
    EXPECT_THAT(events, testing::Contains("b.frame"));
}

TEST_F(WorldTest, TheDoomedCannotSaveThemselvesAndMayDoomOthers) {
    const Ref<Probe> component = &AddProbe("component");
    const Ref<Probe> object = &AddProbe("object");
    const Ref<SceneObject> child = &object->Object().AddChild("child");
    // Runs while the component is already being destroyed: enabling itself again must not rescue
    // it, and destroying the other object twice must do no harm.
    component->on["disable"] = [=] {
        component->SetEnabled(true);
        object->Object().Destroy();
        object->Object().Destroy();
    };
    object->on["disable"] = [=] {
        object->Object().KeepAcrossScenes();
        object->Object().SetActive(true);
        child->Destroy();
    };
    component->Destroy();
    game.Step();
    // One game step settles the whole chain, and a Ref turns false once its target is gone.
    EXPECT_FALSE(component || object || child);
    game.Step();
    // Destroying a component leaves its object in place.
    EXPECT_EQ(game.Object("component").Get<Probe>(), nullptr);
}

TEST_F(WorldTest, DestructorsSeeOnlyWhatStillLives) {
    const auto addLooker = [&](SceneObject& object) -> Probe& {
        Probe& probe = object.Add<Probe>();
        probe.on["delete"] = [this, &object] {
            const auto look = [](SceneObject& each) {
                // Reads through each listed component, so one that has been destroyed must already
                // be off its object's list.
                for (const Component& component : each.Components()) EXPECT_EQ(&component.Object(), &each);
            };
            object.ForEach(look);
            object.GetWorld().ForEach(look);
            events.emplace_back("looked");
        };
        return probe;
    };
    SceneObject& object = world.CreateObject("a");
    addLooker(object).Destroy();
    addLooker(object);
    addLooker(object);
    addLooker(object.AddChild("child"));
    object.Destroy();
    game.Step();
    // One looker destroyed alone, two that go with the object and one on its child make four.
    EXPECT_EQ(events.size(), 4);

    // This one looks as the world itself goes.
    addLooker(world.CreateObject("kept")).Object().KeepAcrossScenes();
}

TEST_F(WorldTest, KeptObjectsRunOnUndisturbedThroughASceneChange) {
    SceneObject& old = world.CreateObject("old");
    SceneObject& kept = old.AddChild("kept");
    AddRecorder(old);
    Probe& probe = AddRecorder(kept.AddChild("child"));
    // Takes the object out from under "old", which is why it outlives its parent and its path at
    // the end is "kept/child".
    kept.KeepAcrossScenes();
    world.Step(0);
    probe.StartRoutine(NoteNextFrame(&events));
    world.onSceneLoaded.Connect(probe, [&](const std::string& name) { events.push_back(name); });
    TakeEvents();

    ChangeScene();
    // The child gets no disable or enable, its routine resumes, and its signal connection still
    // delivers the new scene's name.
    EXPECT_THAT(TakeEvents(),
                ElementsAre("old.disable", "old.delete", "Next", "child.frame", "routine", "child.late"));
    EXPECT_EQ(game.Object("child").Path(), "kept/child");
}

TEST(WorldQuit, EveryQuitStepComesBeforeAnythingIsTakenDown) {
    // Declared outside the inner block because the probes still write to it while the game is
    // being destroyed.
    std::vector<std::string> steps;
    {
        test::TestGame game("  [{name: a}, {name: b}]");
        for (const char* name : {"a", "b"}) {
            game.Object(name).Add<Probe>([&](Probe&, const std::string& step) { steps.push_back(step); });
        }
        game.Object("b").KeepAcrossScenes();
        steps.clear();
    }
    EXPECT_THAT(steps, ElementsAre("quit", "quit", "disable", "disable", "delete", "delete"));
}

}  // namespace
}  // namespace engine
