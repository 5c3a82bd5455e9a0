/*
 * Checks how a manager is found, which duplicate survives, and how long it lives. Instance
 * searches the scene when asked and logs what it finds wrong, so the tests compare both the
 * pointer and the exact log lines. A small manager defined here replaces the base creation step,
 * to tell apart what that step adds.
 */
#include "game/shell/singleton.h"

#include <gmock/gmock.h>

#include "game/shell/scenes_manager.h"
#include "game/shell/text_manager.h"
#include "support/log_capture.h"
#include "support/test_game.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Has a creation step of its own, as the managers of one scene do.
class SceneBound final : public Singleton<SceneBound> {
    void OnCreate() override {}
    void OnQuit() override { EXPECT_EQ(Instance(), nullptr); }
};

void WithSceneBound(app::ApplicationSetup& setup) { setup.components.Add<SceneBound>(); }

TEST(Singleton, KeepsTheFirstActiveManagerAndDestroysTheRest) {
    test::TestGame game(R"(
- {name: Asleep, active: false, TextManager: {}}
- {repeat: 3, name: "Text${index}", TextManager: {}}
)");
    test::LogCapture log;

    // Four managers exist but three are counted, as the inactive one is passed over. The log
    // capture began after the scene was built, so the message comes from this first request.
    EXPECT_EQ(TextManager::Instance(), &game.Get<TextManager>("Text0"));
    EXPECT_THAT(log.Take(),
                ElementsAre("[Singleton<TextManager>] There should never be more than one Singleton of "
                            "type TextManager in the scene, but 3 were found. The first instance found "
                            "will be used, and all others will be destroyed."));
    // The duplicates are gone after this step.
    game.Step();
    EXPECT_EQ(game.Object("Text2").Get<TextManager>(), nullptr);
    EXPECT_EQ(TextManager::Instance(), &game.Get<TextManager>("Text0"));
    EXPECT_THAT(log.Take(), IsEmpty());

    EXPECT_EQ(ScenesManager::Instance(), nullptr);
    EXPECT_THAT(log.Take(),
                ElementsAre("[Singleton<ScenesManager>] An instance is needed in the scene and no "
                            "existing instances were found"));
}

TEST(Singleton, OnlyTheBaseCreationStepOutlivesAScene) {
    test::TestGame game(R"(
- {name: Lasting, TextManager: {}}
- {name: OptedOut, MessageManager: {_persistent: false}}
- {name: Own, SceneBound: {}}
)",
                        WithSceneBound);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    const Ref lasting = &game.Object("Lasting");
    const Ref optedOut = &game.Object("OptedOut");
    const Ref own = SceneBound::Instance();

    game.World().loader.Load("TestScene");
    game.Step();

    EXPECT_TRUE(lasting);
    EXPECT_FALSE(optedOut);
    EXPECT_FALSE(own);
    // The old instance died with its scene, so this must be the newly loaded object and not a
    // stale pointer.
    EXPECT_EQ(SceneBound::Instance(), &game.Get<SceneBound>("Own"));
}

TEST(Singleton, HandsOutNothingOnceTheApplicationQuits) {
    test::LogCapture log;
    // The game is a temporary and is destroyed at the end of this statement, so OnQuit has already
    // run when the log is read.
    test::TestGame("- {SceneBound: {}}", WithSceneBound).Step();
    EXPECT_THAT(log.Take(), ElementsAre("[Singleton<SceneBound>] Instance will not be returned because the "
                                        "application is quitting."));
}

}  // namespace
}  // namespace game
