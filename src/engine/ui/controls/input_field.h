#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/input/input_event.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/line_editor.h"
#include "engine/ui/graphics/text_block.h"

namespace engine {

/// One line that the player types into. Its text is always drawn literally.
///
/// Fields: `text`, `maxLength`, `password`, `padding`, `color`, `caretColor` and those of `ReadTextStyle`;
/// `placeholder`, a widget shown while it is empty; `focusMark`, one shown while it has the keys;
/// `submitButton`, which Enter clicks. Without such a button Enter moves on to the next field.
class InputField final : public Control {
public:
    std::string Text() const { return editor.Text(); }
    void SetText(std::string_view text);
    /// What is drawn: dots for a password.
    std::string ShownText() const;
    bool IsFocused() const;

    void Insert(std::string_view text);
    void Apply(const KeyEvent& event);
    void Apply(EditCommand command);

    void Arrange(std::span<ChildSlot> children) override;
    void DrawOver(DrawList& list) const override;

    /// Whenever the text changes, whether by the player or by code.
    Signal<const std::string&> onValueChanged;

private:
    void Load(SceneFields& fields) override;
    void OnDisable() override;
    Emphasis WantedEmphasis() const override;
    void OnPress(Vec2 pixel) override;
    void OnMove(Vec2 pixel, bool isDrag) override;
    void OnRelease(Vec2 pixel, bool isInside) override;
    bool WantsDrag(Vec2 travel) const override { return std::abs(travel.x) >= std::abs(travel.y); }

    template <class Change>
    void Edit(const Change& change);
    void Submit();
    const TextLayout& Line() const;
    std::size_t PlaceAt(Vec2 pixel) const;

    LineEditor editor;
    bool password = false;
    Insets padding;
    TextStyle style;
    Color color = kWhite;
    Color caretColor = kWhite;
    Ref<Widget> placeholder;
    Ref<Widget> focusMark;
    Ref<Button> submitButton;

    float scroll = 0;  ///< Units of text that lie left of the field.
    double lastEditTime = 0;
    double lastPressTime = -1;
    mutable TextBlock line;
};

}  // namespace engine
