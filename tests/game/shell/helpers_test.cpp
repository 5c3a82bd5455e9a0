/*
 * Checks the shell's stateless helpers: scene searches by name, type and tag, parsing of colours,
 * cached digit strings and JSON lists. The searches run on one scene with repeated names and an
 * inactive branch, so that the order of the walk decides the result. Malformed colours and JSON
 * must throw instead of giving a default.
 */
#include <gmock/gmock.h>

#include "engine/ui/graphics/label.h"
#include "game/shell/display_helpers.h"
#include "game/shell/json_helper.h"
#include "game/shell/scene_lookup.h"
#include "support/test_game.h"

namespace game {
namespace {

using testing::ElementsAre;

TEST(Helper, LookUpsGoDepthFirstAndSeeInactiveObjects) {
    test::TestGame game(R"(
- name: Panel
  children:
    - name: B
      tag: Marked
      active: false
      children: [{name: coins, Label: {text: deep}}]
    - {name: coins, Label: {text: shallow}}
- {name: C, tag: Marked}
- {name: A, tag: Marked}
)");
    SceneObject& panel = game.Object("Panel");
    EXPECT_EQ(Helper::FindChildByName(panel, "Panel"), &panel);
    EXPECT_EQ(Helper::FindChildByName(panel, "Coins"), nullptr);
    EXPECT_EQ(Helper::FindTComponentInScene<engine::Label>()->text, "deep");

    const auto labels = Helper::FindTComponentsInChildren<engine::Label>(panel);
    // Both labels are called "coins"; the first one met depth-first keeps the name, even though
    // its parent is inactive.
    EXPECT_EQ(labels.size(), 1);
    EXPECT_EQ(labels["coins"].text, "deep");
    EXPECT_THAT([&] { labels["gems"]; },
                testing::ThrowsMessage<std::out_of_range>(testing::HasSubstr("gems")));

    // The result is sorted by name: the scene lists B, C, A.
    EXPECT_THAT(Helper::FindAllObjectByTag("Marked"),
                ElementsAre(&game.Object("A"), &game.Object("B"), &game.Object("C")));
}

TEST(Helper, ColoursAndClockDigits) {
    EXPECT_EQ(Helper::ToColor("#FF0000"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(Helper::ToColor("ffffff00"), (Color{1, 1, 1, 0}));
    // Short input is filled with zeros on the left and read as eight digits: FF80 becomes
    // 0000FF80, blue 255 and alpha 128. Six digits are the exception and get full alpha.
    EXPECT_EQ(Helper::ToColor("#FF80"), (Color{0, 0, 1, 128 / 255.0f}));
    for (const char* bad : {"", "#", "#GG0000", "#123456789", "-1", "0x1234"}) {
        EXPECT_THROW(Helper::ToColor(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(Helper::CacheStrings00To99[7] + Helper::CacheStrings000To999[42], "07042");
}

TEST(JsonHelper, ReadsBareArraysAndWritesWrappedOnes) {
    EXPECT_THAT(JsonHelper::FromJson<int>(" [3,\n 1] "), ElementsAre(3, 1));
    EXPECT_THAT(JsonHelper::FromJson<int>("[]"), ElementsAre());
    EXPECT_EQ(JsonHelper::ToJson(std::vector{5}), R"({"items":[5]})");
    for (const char* bad : {"", "[1", "{}", "0"}) {
        EXPECT_THROW(JsonHelper::FromJson<int>(bad), nlohmann::json::exception) << bad;
    }
}

}  // namespace
}  // namespace game
