/*
 * Shows toasts through the message manager and borrows the pooled objects behind them. A toast
 * holds one of three pooled copies until its time is up, which limits how many can be seen at
 * once. The first test starts its toasts during boot, so they have to live through the change to
 * the menu.
 */
#include "game/shell/message_manager.h"

#include <gmock/gmock.h>

#include "engine/ui/graphics/label.h"
#include "game/shell/object_pool_manager.h"
#include "game/shell/scene_lookup.h"
#include "support/test_game.h"

namespace game {
namespace {

using testing::ElementsAre;

/// From the lowest to the topmost.
std::vector<std::string> Toasts(test::TestGame& game) {
    std::vector<std::string> texts;
    for (SceneObject& child : game.Object("DDOLUI").Children()) {
        if (child.Name() == "Message") texts.push_back(RequireChild<engine::Label>(child, "text").text);
    }
    return texts;
}

TEST(MessageManager, ToastsStackUpToThePoolAndLastThroughASceneChange) {
    test::TestGame game;
    game.Run(3.5f);
    // Three copies serve four requests, so the last text is lost and not queued.
    for (const char* text : {"a", "b", "c", "dropped"}) MessageManager::Instance()->ShowMessage(text, 2);

    game.Run(1.95f);
    EXPECT_TRUE(Helper::IsMainMenuScene());
    EXPECT_THAT(Toasts(game), ElementsAre("a", "b", "c"));

    // This brings the toasts to 2.05 s, just past their 2 s, and frees their copies.
    game.Run(0.1f);
    MessageManager::Instance()->ShowMessage("again", 2);
    game.Run(0.5f);
    EXPECT_THAT(Toasts(game), ElementsAre("again"));
    EXPECT_EQ(game.Get<engine::Widget>("Pool/background").Object().IsActive(), false);
}

TEST(ObjectPoolManager, UsesItsCopiesInTurnAndTakesBackNoOthers) {
    const test::TestGame game;
    ObjectPoolManager& pool = *ObjectPoolManager::Instance();
    EXPECT_EQ(pool.GetPoolObject("Unknown", false), nullptr);

    SceneObject* first = pool.GetPoolObject("Message", true);
    pool.ReturnPoolObject(*first);
    // A returned copy goes to the back of the line: the two others come first, then this one
    // again.
    EXPECT_NE(pool.GetPoolObject("Message", true), first);
    EXPECT_NE(pool.GetPoolObject("Message", true), first);
    EXPECT_EQ(pool.GetPoolObject("Message", true), first);

    // All three copies are out. With false the pool still hands over an object, but it does not
    // take that one back: it stays active and the next request with true gets null.
    SceneObject* extra = pool.GetPoolObject("Message", false);
    ASSERT_NE(extra, nullptr);
    pool.ReturnPoolObject(*extra);
    EXPECT_TRUE(extra->IsActive());
    EXPECT_EQ(pool.GetPoolObject("Message", true), nullptr);
}

}  // namespace
}  // namespace game
