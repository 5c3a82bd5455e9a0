/*
 * Steps a test world by hand and checks when tweens start, progress, complete and stop. Noting
 * fills a tween's callbacks so that they append to the fixture's shared event list,
 * StepHalfSeconds advances time, and the tests compare that list in order.
 */
#include "engine/scene/tweens.h"

#include "engine/scene/probe.h"

namespace engine {
namespace {

using test::Probe;
using testing::ElementsAre;

class TweensTest : public test::SceneTest {
protected:
    Tween Noting(Tween tween) {
        tween.onStart = [this] { events.emplace_back("start"); };
        tween.onStep = [this](float progress) { events.push_back(fmt::format("{:g}", progress)); };
        tween.onComplete = [this] { events.emplace_back("complete"); };
        return tween;
    }

    void StepHalfSeconds(int count) {
        for (int i = 0; i < count; ++i) world.Step(0.5f);
    }
};

TEST_F(TweensTest, WaitsOutItsDelayAndEndsOnExactlyOne) {
    world.tweens.Start(AddProbe("a"), Noting({.seconds = 1, .delay = 0.75f}));
    // Progress counts from the end of the delay: after 0.5 s nothing has run, 1.0 s gives 0.25,
    // 1.5 s gives 0.75, and 2.0 s would give 1.25 but is held at 1.
    StepHalfSeconds(6);
    EXPECT_THAT(events, ElementsAre("start", "0.25", "0.75", "1", "complete"));
}

TEST_F(TweensTest, PingPongGoesOnUntilStopped) {
    const Probe& owner = AddProbe("a");
    world.tweens.Start(owner, Noting({.seconds = 1, .pingPong = true}));
    StepHalfSeconds(5);
    world.tweens.Stop(owner);
    StepHalfSeconds(1);
    // The sixth step adds nothing, and stopping does not count as completing.
    EXPECT_THAT(events, ElementsAre("start", "0.5", "1", "0.5", "0", "0.5"));
}

TEST_F(TweensTest, ASceneChangeEndsOnlyTheTweensOfThatScene) {
    SceneObject& lost = world.CreateObject("lost");
    SceneObject& kept = world.CreateObject("kept");
    kept.KeepAcrossScenes();
    for (SceneObject* object : {&lost, &kept}) {
        // The callbacks hold a raw pointer, so the tween of the destroyed object must not call
        // them again.
        world.tweens.Start(*object, {.seconds = 1,
                                     .onStep = [object](float x) { object->local.position.x = x; },
                                     .onComplete = [this, object] { events.push_back(object->Name()); }});
    }
    StepHalfSeconds(1);
    ChangeScene();
    StepHalfSeconds(2);
    EXPECT_THAT(events, ElementsAre("kept"));
    EXPECT_EQ(kept.local.position.x, 1);
}

TEST_F(TweensTest, ACallbackMayReplaceItsOwnTween) {
    const Probe& owner = AddProbe("a");
    const auto replace = [&](float) {
        world.tweens.Stop(owner);
        world.tweens.Start(owner, Noting({}));
    };
    world.tweens.Start(owner, {.onStep = replace, .onComplete = [] { ADD_FAILURE(); }});
    StepHalfSeconds(1);
    // The replacement waits for the next step, and the replaced tween never completes.
    EXPECT_THAT(events, ElementsAre());
    StepHalfSeconds(1);
    EXPECT_THAT(events, ElementsAre("start", "1", "complete"));
}

TEST_F(TweensTest, OneWhoseStepThrowsStillCompletes) {
    Tween tween = Noting({.seconds = 1});
    // Set after Noting, this replaces the noting callback, so no progress reaches the events.
    tween.onStep = [](float) { throw std::runtime_error("oops"); };
    world.tweens.Start(AddProbe("a"), tween);
    StepHalfSeconds(2);
    EXPECT_EQ(game.TakeFault(), "oops");
    StepHalfSeconds(1);
    EXPECT_THAT(events, ElementsAre("start", "complete"));
}

}  // namespace
}  // namespace engine
