/*
 * Runs coroutines on components and records in a shared event list when they wake, end or throw.
 * Guards inside the coroutines write to the list as they are destroyed, which shows that a routine
 * stopped halfway still cleans up, innermost first. The fixture's base supplies the game, the
 * probes and the list.
 */
#include "engine/scene/routine.h"

#include "engine/scene/probe.h"

namespace engine {
namespace {

using test::Probe;
using testing::ElementsAre;

class RoutineTest : public test::SceneTest {
protected:
    struct Guard {
        // Runs when the coroutine's frame goes, whether it finished or was stopped while waiting.
        // In a finished routine it therefore comes after the last event of the body.
        ~Guard() { events.push_back(name); }

        Events& events;
        std::string name;
    };

    Routine Sleep() {
        const Guard guard{events, "inner guard"};
        co_await Seconds(1);
        events.emplace_back("woke");
    }

    Routine SleepNested() {
        const Guard guard{events, "outer guard"};
        co_await Sleep();
    }

    Routine StopSelf(Ref<Probe> owner) {
        const Guard guard{events, "guard"};
        co_await NextFrame();
        // Stopping a routine from within itself takes effect at its next wait: "ran on" is still
        // recorded, "resumed" never is.
        owner->StopRoutines("self");
        events.emplace_back("ran on");
        co_await NextFrame();
        events.emplace_back("resumed");
    }

    static Task<int> Half(int number) {
        co_await NextFrame();
        if (number % 2 != 0) throw std::runtime_error(fmt::format("{} is odd", number));
        co_return number / 2;
    }

    // Exceptions from either call pass straight through. 12 gives 6 and then 3; 6 gives 3, and the
    // second call throws "3 is odd".
    static Task<int> Quarter(int number) {
        const int half = co_await Half(number);
        co_return co_await Half(half);
    }

    Routine Divide() {
        events.push_back(std::to_string(co_await Quarter(12)));
        try {
            co_await Quarter(6);
        } catch (const std::runtime_error& error) {
            events.emplace_back(error.what());
        }
        std::future<int> work = world.workers.Run([] { return 7; });
        const int result = co_await ResultOf(std::move(work));
        // With 7 the first halving throws, and nothing here catches it, so it leaves the routine
        // and becomes the game's fault.
        co_await Quarter(result);
        events.emplace_back("not reached");
    }
};

TEST_F(RoutineTest, ASecondIsSixtyFramesEvenWhenDisabled) {
    Probe& probe = AddProbe("a");
    probe.StartRoutine(Sleep());
    // Disabling the component leaves its routine running, unlike deactivating the whole object,
    // which ends it in the next test.
    probe.SetEnabled(false);
    game.Step(59);
    EXPECT_THAT(events, ElementsAre());
    game.Step();
    EXPECT_THAT(events, ElementsAre("woke", "inner guard"));
}

TEST_F(RoutineTest, EndsWhereItWaitsAndRunsItsGuards) {
    const std::map<std::string, std::function<void(Probe&)>> endings{
        {"object destroyed", [](Probe& probe) { probe.Object().Destroy(); }},
        {"component destroyed", [](Probe& probe) { probe.Destroy(); }},
        {"deactivated", [](Probe& probe) { probe.Object().SetActive(false); }},
        {"stopped by name", [](Probe& probe) { probe.StopRoutines("sleep"); }},
        {"scene changed", [&](Probe&) { ChangeScene(); }},
    };
    for (const auto& [name, end] : endings) {
        Probe& probe = AddProbe("a");
        probe.StartRoutine(SleepNested(), "sleep");
        game.Step();
        end(probe);
        // Long enough for the one-second sleep to finish, so a routine that survived its ending
        // would add "woke" to the list.
        game.Run(2);
        EXPECT_THAT(TakeEvents(), ElementsAre("inner guard", "outer guard")) << name;
    }
}

TEST_F(RoutineTest, OneThatStopsItselfRunsToItsNextWaitAndSparesOthers) {
    Probe& probe = AddProbe("a");
    probe.StartRoutine(StopSelf(&probe), "self");
    probe.StartRoutine(Sleep(), "other");
    // The same name on another component must be left alone, as must the other name on this one,
    // hence two complete sleeps after the guard.
    AddProbe("b").StartRoutine(Sleep(), "self");
    game.Run(2);
    EXPECT_THAT(events, ElementsAre("ran on", "guard", "woke", "inner guard", "woke", "inner guard"));
}

TEST_F(RoutineTest, NestedTasksHandUpResultsAndExceptions) {
    AddProbe("a").StartRoutine(Divide());
    game.Step(10);
    EXPECT_THAT(events, ElementsAre("3", "3 is odd"));
    EXPECT_EQ(game.TakeFault(), "7 is odd");
}

}  // namespace
}  // namespace engine
