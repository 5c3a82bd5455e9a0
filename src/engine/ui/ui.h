#pragma once

#include <span>

#include "engine/input/input_event.h"
#include "engine/input/text_entry.h"
#include "engine/scene/faults.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class ComponentRegistry;
class InputField;

/// The interface: lays out every canvas, and hands pointers and keys to its controls. Each frame, call
/// `Dispatch` before the world's step and `Update` after it.
class Ui {
public:
    explicit Ui(TextEntry& textEntry) : textEntry(textEntry) {}

    static void RegisterComponents(ComponentRegistry& registry);

    void Dispatch(std::span<const InputEvent> events, Faults& faults);
    void Update(Vec2 windowSize);

    UiLayout& Layout() { return layout; }
    const PointerRouter& Pointers() const { return pointers; }
    TextEntry& GetTextEntry() const { return textEntry; }

    /// The field that receives the keys, or null. While there is one, keys should not drive the game.
    InputField* FocusedField() const;
    void Focus(InputField* field);
    /// Moves to the next (+1) or previous (-1) field that the player can reach, and selects its text.
    void FocusNeighbour(int direction);

private:
    void Handle(const PointerEvent& event);
    void Handle(const WheelEvent& event) { pointers.Handle(event); }
    void Handle(const KeyEvent& event);
    void Handle(const TextEvent& event) const;
    void Handle(const TiltEvent& /*event*/) const {}
    void Handle(EditCommand command) const;

    TextEntry& textEntry;
    UiLayout layout;
    PointerRouter pointers{layout};
    Ref<InputField> focused;
};

}  // namespace engine
