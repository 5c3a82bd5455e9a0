/*
 * Lets the player type, select, copy and paste in one line of text. Once loaded, the text changes
 * only through `Edit`, which reports a real change and restarts the caret's blink. `Line` lays out
 * the shown text, and its caret positions serve the scrolling in `Arrange`, the drawing in
 * `DrawOver` and the hit test in `PlaceAt`, so the layout must have a position for each place in
 * the editor. Focus is held by the `Ui` service, which the field asks instead of keeping a flag of
 * its own.
 */
#include "engine/ui/controls/input_field.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/render/draw_list.h"
#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

constexpr float kCaretWidth = 2;
constexpr float kCaretHeightEms = 1.25f;
constexpr float kSelectionAlpha = 0.35f;
constexpr double kBlinkSeconds = 1.06;
constexpr double kDoubleTapSeconds = 0.3;

}  // namespace

// Compares the text before and after, so a mere caret move restarts the blink but emits nothing,
// and a change made of several steps emits once.
template <class Change>
void InputField::Edit(const Change& change) {
    const std::string before = Text();
    change();
    lastEditTime = Time().now;
    if (const std::string after = Text(); after != before) onValueChanged.Emit(after);
}

void InputField::SetText(std::string_view text) {
    Edit([&] {
        // Erasing first matters when the new text has nothing printable: `Insert` would then keep
        // the old text, and an empty string could not clear the field.
        editor.SelectAll();
        editor.EraseTo(0);
        editor.Insert(text);
    });
}

// One dot for each character keeps the places in the editor and in the layout the same.
std::string InputField::ShownText() const {
    return password ? EncodeUtf8(std::u32string(editor.Length(), U'•')) : Text();
}

bool InputField::IsFocused() const { return Service<Ui>().FocusedField() == this; }

void InputField::Insert(std::string_view text) {
    Edit([&] { editor.Insert(text); });
}

void InputField::Apply(const KeyEvent& event) {
    // A held Enter submits only once, as its repeats are dropped.
    if (event.key == Key::Enter) return event.repeat ? void() : Submit();
    if (event.key == Key::Escape) return Service<Ui>().Focus(nullptr);

    // Stepping by words would give away where a password has its spaces.
    const bool byWord = event.control && !password;
    // Without shift, an arrow leaves a selection at its near end: with places 2 to 4 selected,
    // Left goes to 2 and Right to 4.
    const bool collapses = editor.HasSelection() && !event.shift;
    const std::size_t before = editor.Neighbour(-1, byWord);
    const std::size_t after = editor.Neighbour(1, byWord);
    Edit([&] {
        switch (event.key) {
            case Key::Left: return editor.MoveTo(collapses ? editor.SelectionBegin() : before, event.shift);
            case Key::Right: return editor.MoveTo(collapses ? editor.SelectionEnd() : after, event.shift);
            case Key::Home: return editor.MoveTo(0, event.shift);
            case Key::End: return editor.MoveTo(editor.Length(), event.shift);
            // The place counts only without a selection; otherwise `EraseTo` erases just the
            // selection.
            case Key::Backspace: return editor.EraseTo(before);
            case Key::Delete: return editor.EraseTo(after);
            default: return;
        }
    });
}

void InputField::Apply(EditCommand command) {
    TextEntry& system = Service<Ui>().GetTextEntry();
    if (command == EditCommand::SelectAll) return editor.SelectAll();
    if (command == EditCommand::Paste) return Insert(system.ReadClipboard());

    // Copy and cut end here for a password, so its text never reaches the clipboard; paste and
    // select all still work.
    if (password || !editor.HasSelection()) return;
    system.WriteClipboard(editor.SelectedText());
    if (command == EditCommand::Cut) Edit([&] { editor.EraseTo(editor.Caret()); });
}

void InputField::Arrange(std::span<ChildSlot> /*children*/) {
    if (placeholder) placeholder->opacity = editor.Length() == 0 ? 1 : 0;
    if (focusMark) focusMark->opacity = IsFocused() ? 1 : 0;

    const std::vector<float>& carets = Line().carets;
    const float width = std::max(0.0f, padding.Inside(Bounds()).Size().x - kCaretWidth);
    const float caret = IsFocused() ? carets.at(editor.Caret()) : 0;
    // The inner clamp scrolls just far enough to keep the caret in view, the outer one leaves no
    // gap after the text. With width 100, text 150 and the caret at 130, a scroll of 0 becomes 30.
    // Without focus the caret counts as 0, which brings the start of the text back.
    scroll =
        std::clamp(std::clamp(scroll, caret - width, caret), 0.0f, std::max(0.0f, carets.back() - width));
}

void InputField::DrawOver(DrawList& list) const {
    const Rect area = padding.Inside(Bounds());
    // Grown so that a caret at either edge is not cut off.
    const Rect visible = area.Grown(kCaretWidth);
    DrawList::State state = list.GetState();
    state.clip =
        state.clip.Intersection({GetWidget().ToScreen(visible.min), GetWidget().ToScreen(visible.max)});
    list.SetState(state);

    const TextLayout& layout = Line();
    const Vec2 origin{area.min.x - scroll, area.min.y};
    // A bar around the field's middle line between two places. `extra` gives the caret its width,
    // as its two places are the same.
    const auto band = [&](std::size_t from, std::size_t to, float extra) {
        const float reach = style.size * kCaretHeightEms / 2;
        return RoundedRect{{{origin.x + layout.carets.at(from), area.Centre().y - reach},
                            {origin.x + layout.carets.at(to) + extra, area.Centre().y + reach}}};
    };

    if (IsFocused() && editor.HasSelection()) {
        list.Fill(band(editor.SelectionBegin(), editor.SelectionEnd(), 0),
                  caretColor.WithAlpha(kSelectionAlpha));
    }
    list.Text(layout, origin, color);
    // Counted from the last edit, so the caret stays lit for 0.53 s after each key and is then
    // dark for as long.
    if (IsFocused() && std::fmod(Time().now - lastEditTime, kBlinkSeconds) < kBlinkSeconds / 2) {
        list.Fill(band(editor.Caret(), editor.Caret(), kCaretWidth), caretColor);
    }
}

void InputField::Load(SceneFields& fields) {
    Control::Load(fields);
    // This replaces the whole editor, so it must come before the text is read. The text goes
    // straight into the editor, so loading emits no change.
    if (int maxLength = 0; fields.Read("maxLength", maxLength)) editor = LineEditor(std::max(maxLength, 0));
    if (std::string text; fields.Read("text", text)) editor.Insert(text);
    fields.Read("password", password);
    fields.Read("padding", padding);
    fields.Read("color", color);
    fields.Read("caretColor", caretColor);
    fields.Link("placeholder", placeholder);
    fields.Link("focusMark", focusMark);
    fields.Link("submitButton", submitButton);

    ReadTextStyle(fields, style);
    // Cleared after the style is read, so that no field of the scene can turn them back on.
    style.markup = style.wrap = style.capitals = false;
}

// A disabled field must not go on receiving the keys.
void InputField::OnDisable() {
    if (IsFocused()) Service<Ui>().Focus(nullptr);
}

Emphasis InputField::WantedEmphasis() const {
    // The focus mark shows the press; text that drew in under the finger would be hard to select.
    const Emphasis plain = Control::WantedEmphasis();
    return {.hover = IsFocused() ? 0 : plain.hover, .disabled = plain.disabled};
}

void InputField::OnPress(Vec2 pixel) {
    // In a list the press may be the start of a scroll, which must not bring up the keyboard.
    if (!ScrollView::Around(GetWidget())) Service<Ui>().Focus(this);
    lastEditTime = Time().now;
    // Without selecting, this also sets the anchor from which `OnMove` extends the selection.
    editor.MoveTo(PlaceAt(pixel), false);
    // Comes after `MoveTo`, which would drop the selection again. The last press time starts at
    // -1, so a first press at time 0 is no double tap.
    if (Time().now - std::exchange(lastPressTime, Time().now) < kDoubleTapSeconds) editor.SelectAll();
}

// Movement within a tap is ignored, or a slightly unsteady finger would select text.
void InputField::OnMove(Vec2 pixel, bool isDrag) {
    if (!isDrag) return;
    if (!IsFocused()) Service<Ui>().Focus(this);
    editor.MoveTo(PlaceAt(pixel), true);
}

// Inside a scroll view, focus waits until the press has ended on the field as a tap.
void InputField::OnRelease(Vec2 /*pixel*/, bool isInside) {
    if (isInside && !IsFocused() && ScrollView::Around(GetWidget())) Service<Ui>().Focus(this);
}

void InputField::Submit() {
    if (!submitButton) return Service<Ui>().FocusNeighbour(1);
    // Focus goes first; dropped after the click, it would undo any focus that the button's
    // handlers had set.
    Service<Ui>().Focus(nullptr);
    submitButton->Click();
}

const TextLayout& InputField::Line() const {
    return line.LayOut(Service<Fonts>(), ShownText(), style, {kUnbounded, padding.Inside(Bounds()).Size().y});
}

std::size_t InputField::PlaceAt(Vec2 pixel) const {
    const float x = GetWidget().FromScreen(pixel).x - padding.Inside(Bounds()).min.x + scroll;
    const std::vector<float>& carets = Line().carets;
    // Picks the nearest caret: with carets at 0, 10 and 22, an x of 17 gives place 2. At equal
    // distance the earlier one wins.
    return std::ranges::min_element(carets, {}, [x](float caret) { return std::abs(caret - x); }) -
           carets.begin();
}

}  // namespace engine
