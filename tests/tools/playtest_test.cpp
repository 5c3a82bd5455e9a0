/*
 * Plays short scripts against a test game and checks the failure text, the printed output and what
 * the controls did. Scripts go through one of two helpers: one makes a new Player each time and
 * returns the output with the failure appended, the other runs on a Stage that the test built, so
 * Player and output carry over, and returns the failure alone. With both, the game belongs to the
 * test and keeps its state between scripts.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "game/shell/message_manager.h"
#include "game/shell/text_manager.h"
#include "playtest/script.h"
#include "playtest/temporary_directory.h"
#include "server/accounts/account_store.h"
#include "support/test_game.h"

namespace playtest {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Names and order matter here. The first twin and covered lie under the larger Lid, while Front
// comes later and holds a second twin, the one that the plain name must find. The widget late is
// invisible for 0.5 seconds, then fades in over 0.2. Twenty rows of 56 make 1120, far more than
// the list's height of 300, so the last rows start out of sight.
constexpr std::string_view kScene = R"(
  - Canvas: {}
    children:
      - {name: twin, Widget: {anchor: top-right, size: 80}, Button: {}, Label: {text: behind}}
      - {name: covered, Widget: {anchor: top-right, size: 80}, Button: {}}
      - {name: Lid, Widget: {anchor: top-right, size: 100, blocks: true}}
      - name: Front
        children: [{prefab: ui/button, with: {name: twin, text: "<color=red>in</color> front"}}]
      - {name: hidden, Widget: {opacity: 0}, Button: {}, Label: {text: secret}}
      - {name: disabled, Widget: {anchor: top, size: 80}, Button: {interactable: false}}
      - {name: outside, Widget: {anchor: left, position: [-200, 0], size: 80}, Button: {}}
      - name: late
        Widget: {anchor: right, size: 80, opacity: 0}
        Button: {}
        Animator: {onEnable: [{property: opacity, from: 0, to: 1, delay: 0.5, seconds: 0.2}]}
      - {prefab: ui/input_field, with: {name: field}, Widget: {position: [0, -100]}}
      - {name: slider, prefab: ui/slider, Widget: {position: [0, -200]}, Slider: {max: 10}}
      - name: List
        prefab: ui/scroll_list
        Widget: {anchor: top-left, size: [300, 300]}
        with:
          items: [{repeat: 20, name: "row_${index}", Widget: {size: [0, 56]}, Button: {}}]
)";

/// Why the script failed, or the empty text.
std::string Failed(const Stage& stage, std::string_view text) {
    try {
        Script("script", text).Run(stage);
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "";
}

/// What the script printed, followed by its failure if it had one.
std::string Play(test::TestGame& game, std::string_view text) {
    std::ostringstream output;
    Player player(game.App());
    try {
        // The Stage gets no data directory, no way to restart and no meeting directory, which the
        // cases about missing ones rely on.
        Script("script", text).Run({player, {}, output});
    } catch (const Failure& failure) {
        // The failure follows what was printed before it, so an output that begins with "script:"
        // also proves that nothing was printed.
        output << failure.what();
    }
    return output.str();
}

TEST(Playtest, AFailureNamesItsLineAndReason) {
    // The whole script is checked before its first command runs, or print twin would put its text
    // before the failure on the fourth line. Blank lines and comments count as lines. Arguments
    // are checked before the surroundings: fund with ten fails on GOLD, while fund with 0 0 gets
    // as far as the game that cannot be stopped.
    const std::pair<const char*, const char*> cases[] = {
        {"print twin\n\n  # Nothing runs.\r\nfly away", "script:4: unknown command 'fly'"},
        {"tap", "script:1: PATH is missing"},
        {"tap twin twice", "script:1: 'twice' is too much for tap"},
        {"expect twin", "script:1: TEXT is missing"},
        {"wait soon", "script:1: SECONDS must be a number"},
        {"wait -1", "script:1: SECONDS must be from 0"},
        {"drag 0 0 1 720", "script:1: Y must be from 0 to 1"},
        {"hold Up+Jump 1", "script:1: unknown key 'Jump'"},
        {"shot a/../../b.png", "script:1: '../b.png' is not a .png file inside"},
        {"wait 0\ntap nothing\nprint twin", "script:2: there is no 'nothing' in TestScene"},
        {"tap hidden", "script:1: 'hidden' is hidden"},
        {"tap disabled", "script:1: 'disabled' is disabled"},
        {"tap covered", "script:1: 'covered' is covered by "},
        {"tap outside", "script:1: 'outside' is off screen"},
        {"type twin text", "script:1: 'twin' is not an input field"},
        {"slide slider 11", "script:1: 'slider' goes from 0 to 10"},
        {"expect twin behind", R"(script:1: 'twin' shows "in front", not "behind")"},
        {"expect hidden secret", "script:1: 'hidden' is hidden"},
        {"toast no_such_key", "script:1: there is no text with the key 'no_such_key'"},
        {"scene Elsewhere", "script:1: the scene is TestScene, not Elsewhere"},
        {"restart", "script:1: the game cannot be started again here"},
        {"code field", "script:1: the game has no data directory here"},
        {"picture ../me.png 10 10", "script:1: '../me.png' is not the name of a .png file"},
        {"picture me.png 10 0", "script:1: HEIGHT must be from 1"},
        {"fund racer@example.com 10", "script:1: DIAMONDS is missing"},
        {"fund racer@example.com ten 0", "script:1: GOLD must be a whole number, not 'ten'"},
        {"fund racer@example.com 1.5 0", "script:1: GOLD must be a whole number, not '1.5'"},
        {"balance racer@example.com 0 -1", "script:1: DIAMONDS must be from 0 to 999999999"},
        {"balance racer@example.com 0 0 0", "script:1: '0' is too much for balance"},
        {"fund racer@example.com 0 0", "script:1: the game cannot be stopped here"},
        {"balance racer@example.com 0 0", "script:1: the game has no data directory here"},
        {"car wings 3", "script:1: a car has no property 'wings'"},
        {"car paint", "script:1: VALUE is missing"},
        {"car paint FF6A13FF", "script:1: there is no car in TestScene"},
        {"signal here", "script:1: there is no meeting directory (--meeting)"},
        {"await ../here", "script:1: a sign's name is letters, digits and underscores, not '../here'"},
        {"write", "script:1: TEXT is missing"},
        {"chat hello", "script:1: there is no room chat in TestScene"},
        {"standings", "script:1: there is no race in TestScene"},
        {"tap List#2/row_1", "script:1: there are not 2 of 'List' in TestScene"},
    };
    // One game serves all cases, so a script added here must leave the scene as the later ones
    // expect it.
    test::TestGame game(kScene);
    for (const auto& [text, failure] : cases) EXPECT_THAT(Play(game, text), StartsWith(failure));
}

TEST(Playtest, FundsAndBalancesAreThoseOfTheServersStore) {
    test::TestGame game(kScene);
    const TemporaryDirectory data;
    Player player(game.App());
    std::ostringstream output;
    int restarts = 0;
    // Stands in for stopping and starting the game, which in fact runs on. The work to do in
    // between may be an empty function, and calling that would throw.
    const Stage stage{player, {}, output, data.Path(), [&](const std::function<void()>& whileStopped) {
                          ++restarts;
                          if (whileStopped) whileStopped();
                      }};
    const auto play = [&](std::string_view text) { return Failed(stage, text); };

    EXPECT_THAT(play("balance racer@example.com 0 0"),
                StartsWith("script:1: the built-in server has no accounts in "));
    // Asking for a balance must not create the database.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "Server" / "accounts.db"));

    std::filesystem::create_directories(data.Path() / "Server");
    server::AccountStore store(data.Path() / "Server" / "accounts.db");
    store.Create("racer", "racer@example.com", "hash");
    store.Create("rival", "rival@example.com", "hash");
    EXPECT_EQ(play("fund nobody@example.com 1 2"),
              "script:1: the built-in server has no account for nobody@example.com");
    EXPECT_EQ(play("fund Racer@Example.com 20000 10\nbalance racer@example.com 20000 10"), "");
    // Both fund scripts stopped the game, even the one for the unknown account; the balance
    // scripts did not.
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(store.Find("rival@example.com")->balances, (std::array{0, 0, 0, 0}));

    // Changes one of the two sums behind the script's back, so balance must read the store afresh.
    store.SetBalance(store.Find("racer@example.com")->id, server::Balance::Diamonds, 5);
    EXPECT_EQ(play("balance racer@example.com 20000 10"),
              "script:1: the server holds 20000 gold and 5 diamonds for racer@example.com, not 20000 and 10");
}

TEST(Playtest, TapsReachTheUncoveredTheLateAndTheScrolledAway) {
    test::TestGame game(kScene);
    std::vector<std::string> clicks;
    for (const char* path : {"late", "Front/twin", "row_19", "row_0"}) {
        auto& button = game.Get<engine::Button>(path);
        button.onClick.Connect(button, [&clicks, path] { clicks.emplace_back(path); });
    }
    // The first tap has to wait until late appears. Tapping row_19 scrolls the list down, so
    // row_0, visible at first, has to be scrolled back into view.
    EXPECT_EQ(Play(game, "tap late\ntap twin\ntap List/row_19\ntap row_0"), "");
    EXPECT_THAT(clicks, testing::ElementsAre("late", "Front/twin", "row_19", "row_0"));
}

TEST(Playtest, TypesSlidesDragsAndHoldsThroughRealInput) {
    test::TestGame game(kScene);
    // Typing replaces the old text, a # within the text starts no comment, and typing nothing
    // empties the field.
    EXPECT_EQ(Play(game, "type field old\ntype field né # 1\nprint field\ntype field\nprint field"),
              "field=né # 1\nfield=\n");
    // Home puts the caret before abc and Delete then takes the a, just once in 0.1 seconds, which
    // leaves bc.
    EXPECT_EQ(Play(game, "type field abc\nhold Home+Delete 0.1\nprint field"), "field=bc\n");
    EXPECT_FALSE(game.App().Service<engine::Input>().IsHeld(engine::Key::Delete));

    EXPECT_EQ(Play(game, "slide slider 10\nslide slider 2.5\ndrag 0.1 0.35 0.1 0.1"), "");
    EXPECT_NEAR(game.Get<engine::Slider>("slider").Value(), 2.5f, 1e-3f);
    // Dragging up by 0.35 - 0.1 = 0.25 of a screen 720 high scrolls by 180, give or take 30. The
    // drag starts at 0.35 × 720 = 252, still within the list's height of 300.
    EXPECT_NEAR(game.Get<engine::ScrollView>("List").Offset(), 0.25f * 720, 30);
}

TEST(Playtest, ScriptsMeetThroughSignsAndFindTheNthOfANameAndWriteWhereTheKeysAre) {
    test::TestGame game(kScene);
    const TemporaryDirectory meeting;
    Player player(game.App());
    std::ostringstream output;
    const Stage stage{.player = player, .output = output, .meetingDirectory = meeting.Path()};
    const auto play = [&](std::string_view text) { return Failed(stage, text); };

    EXPECT_EQ(play("await ready 0.5"), "script:1: no other game left the sign ready");
    // A sign is a file of that name in the meeting directory. Once it is there, a wait of 0 is
    // enough.
    EXPECT_EQ(play("signal ready\nawait ready 0"), "");
    EXPECT_TRUE(std::filesystem::exists(meeting.Path() / "ready"));

    // Counting starts at 1, so #1 is the first object of that name.
    EXPECT_EQ(play("expect Front#1/twin in front"), "");
    // The write command names no field, so the tap has to give the field the keys first.
    EXPECT_EQ(play("tap field\nwrite abc\nprint field"), "");
    EXPECT_EQ(output.str(), "field=abc\n");
}

TEST(Playtest, AFaultOrAQuitFailsTheLine) {
    test::TestGame game(kScene);
    auto& button = game.Get<engine::Button>("late");
    button.onClick.Connect(button, [] { throw std::runtime_error("broken"); });
    // By the end of the wait late has faded in, so the first line passes and the second meets the
    // exception.
    EXPECT_EQ(Play(game, "wait 1\ntap late"), "script:2: the game had a fault: broken");
    // Reporting the fault does not clear it; it can still be taken from the game.
    EXPECT_EQ(game.TakeFault(), "broken");

    game.World().RequestQuit();
    EXPECT_EQ(Play(game, "wait 1"), "script:1: the game quit with status 0");
}

TEST(Playtest, EachShowingOfAToastCountsOnce) {
    test::TestGame game;
    game.RunToScene(game::kMainMenuScene);
    const std::string text = game::TextManager::Instance()->GetText("message_setting_save");
    // The toast says more than the text behind the key, so a match must not demand that the two
    // are equal.
    const auto show = [&] { game::MessageManager::Instance()->ShowMessage(text + " And more.", 2); };

    for (int round = 0; round < 3; ++round) {  // Enough for the pool to hand out its toasts again.
        show();
        show();
        // Two toasts with the same text satisfy two lines and leave none for the third. Toasts
        // must neither be merged nor be counted again from an earlier round.
        EXPECT_THAT(
            Play(game, "toast message_setting_save\ntoast message_setting_save\ntoast message_setting_save"),
            StartsWith("script:3: no new toast"));
    }
    show();
    // The failure quotes the toast that came instead. The expected part has no closing quote
    // because the toast's text goes on.
    EXPECT_THAT(Play(game, "toast message_login_first"), HasSubstr("but one said \"" + text));
}

}  // namespace
}  // namespace playtest
