/*
 * Drives text fields in a small form with key, text, pointer and clipboard events and checks their
 * text, focus and change events. The Form fixture taps the first field on construction, so tests
 * begin with it focused, and its events go to whichever field has the focus. The fields share one
 * clipboard, which tests read and write through the text entry.
 */
#include "engine/ui/controls/input_field.h"

#include <gtest/gtest.h>

#include "support/ui_game.h"

namespace engine {
namespace {

struct Form : test::UiGame {
    Form()
        : UiGame(R"(
      {Widget: {anchor: centre, size: 400}, Column: {align: stretch}, children: [
        {name: user, Widget: {size: 50}, InputField: {maxLength: 12}},
        {name: locked, Widget: {size: 50}, InputField: {interactable: false}},
        {name: secret, Widget: {size: 50}, InputField: {password: true, submitButton: send}},
        {name: send, Widget: {size: 50}, Button: {}}]})") {
        Tap("user");
    }

    InputField& user = Get<InputField>("user");
    InputField& secret = Get<InputField>("secret");
    TextEntry& system = Ui().GetTextEntry();
};

TEST(InputField, EditsWholeCharacters) {
    const KeyEvent left{Key::Left};
    const KeyEvent selectLeft{.key = Key::Left, .shift = true};
    const KeyEvent backspace{Key::Backspace};
    const KeyEvent home{Key::Home};
    const TextEvent x{"x"};
    // Each case sets the text, which puts the caret at its end, fills the clipboard and then sends
    // its events. In the first, backspace removes the car, left steps over 日, backspace removes é
    // and x takes its place, so no character is ever split into bytes. The fourth shows that left
    // with a selection goes to the selection's start: "bc" is selected and x lands after "a".
    const struct {
        std::string start;
        std::string clipboard;
        std::vector<InputEvent> events;
        std::string expected;
    } cases[] = {
        {"aé日🚗", "", {backspace, left, backspace, x}, "ax日"},
        {"éa", "", {KeyEvent{Key::Delete}, home, backspace, KeyEvent{Key::Delete}}, "a"},
        {"aé日", "", {selectLeft, selectLeft, x}, "ax"},
        {"abc", "", {selectLeft, selectLeft, left, x}, "axbc"},
        {"one two ", "", {KeyEvent{.key = Key::Backspace, .control = true}}, "one "},
        {"ab日", "", {selectLeft, EditCommand::Cut, home, EditCommand::Paste}, "日ab"},
        {"", "a\r\n\tb\x7f\u0085\u2028c", {EditCommand::Paste}, "abc"},
        {"kept", "\n", {EditCommand::SelectAll, EditCommand::Paste}, "kept"},
        {"0123456789", "日本語", {home, EditCommand::Paste, x}, "日本0123456789"},
        {"0123456789ab", "", {selectLeft, x}, "0123456789ax"},
        {"<br> e\u0301\u200b ", "", {x}, "<br> e\u0301\u200b x"},
    };
    // One form serves all cases, so nothing of a former caret or selection may survive SetText.
    // Its limit of 12 counts characters: after ten digits just two of the three pasted ones fit,
    // and the x that follows is refused. A paste with nothing usable in it leaves the selection
    // alone.
    Form game;
    for (const auto& each : cases) {
        game.user.SetText(each.start);
        game.system.WriteClipboard(each.clipboard);
        for (const InputEvent& event : each.events) game.Send(event);
        EXPECT_EQ(game.user.Text(), each.expected);
    }
}

TEST(InputField, ReportsOnlyRealChanges) {
    Form game;
    std::vector<std::string> changes;
    game.On(game.user.onValueChanged, [&](const std::string& text) { changes.push_back(text); });
    game.Send(TextEvent{"a"});
    game.Send(KeyEvent{Key::Left});
    // Setting "a" again is no change and raises nothing, while changes made by code are reported
    // like typed ones.
    for (const char* text : {"a", "b", ""}) game.user.SetText(text);
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "b", ""}));
}

TEST(InputField, ADragOrADoubleTapSelects) {
    Form game;
    game.user.SetText("drift");
    // Lets the constructor's tap grow old, so that the press of the swipe does not pair with it as
    // a double tap.
    game.Run(0.5f);
    game.Swipe(game.Centre("user"), {-300, 0});
    game.Send(TextEvent{"grip"});
    // The typed word replaces the selection, so nothing of "drift" may remain if the drag took all
    // of it.
    EXPECT_EQ(game.user.Text(), "grip");

    game.Run(0.5f);
    game.Tap("user");
    game.Tap("user");
    game.Send(TextEvent{"x"});
    EXPECT_EQ(game.user.Text(), "x");
}

TEST(InputField, TabAndEnterWalkTheFormAndSubmitOnce) {
    Form game;
    int submits = 0;
    game.On(game.Get<Button>("send").onClick, [&] { ++submits; });
    // Tab passes over the locked field and the button and wraps round at both ends. With no focus
    // it starts at the first field. Enter moves from the user field to the next one, but in the
    // secret field it presses the submit button and gives up the focus.
    const std::pair<KeyEvent, InputField*> steps[] = {
        {{Key::Tab}, &game.secret},
        {{Key::Tab}, &game.user},
        {{.key = Key::Tab, .shift = true}, &game.secret},
        {{Key::Escape}, nullptr},
        {{Key::Tab}, &game.user},
        {{Key::Enter}, &game.secret},
        {{.key = Key::Enter, .repeat = true}, &game.secret},
        {{Key::Enter}, nullptr},
    };
    for (const auto& step : steps) {
        game.Send(step.first);
        // The loop variable is a reference into the array, so subtracting the array's start gives
        // the number of the step.
        EXPECT_EQ(game.Ui().FocusedField(), step.second) << "step " << &step - steps;
    }
    // The repeated Enter of a held key must not submit, or holding it down in the user field would
    // send the form at once.
    EXPECT_EQ(submits, 1);
}

TEST(InputField, GivesUpTheKeys) {
    // Plain function pointers suffice because the lambdas capture nothing.
    const std::pair<const char*, void (*)(Form&)> cases[] = {
        {"tap elsewhere", [](Form& game) { game.Tap(Vec2(5)); }},
        {"hidden", [](Form& game) { game.Object("user").SetActive(false); }},
        {"disabled", [](Form& game) { game.user.interactable = false; }},
        {"destroyed", [](Form& game) { game.Object("user").Destroy(); }},
    };
    for (const auto& [name, leave] : cases) {
        // A new form for each case starts with the user field focused again.
        Form game;
        leave(game);
        game.Step();
        EXPECT_EQ(game.Ui().FocusedField(), nullptr) << name;
    }
}

TEST(InputField, APasswordIsMaskedAndNeverCopied) {
    Form game;
    game.system.WriteClipboard("é🚗");
    game.Tap("secret");
    game.Send(TextEvent{"a"});
    using enum EditCommand;
    // Pasting into a password works, but copying leaves the clipboard as it was and cutting also
    // leaves the text in place.
    for (const EditCommand command : {Paste, SelectAll, Copy, Cut}) game.Send(command);
    EXPECT_EQ(game.secret.Text(), "aé🚗");
    // One dot for each character: three here, although the text takes 1 + 2 + 4 = 7 bytes in
    // UTF-8.
    EXPECT_EQ(game.secret.ShownText(), "•••");
    EXPECT_EQ(game.system.ReadClipboard(), "é🚗");
}

}  // namespace
}  // namespace engine
