/*
 * Passes input events to the pointer router or to the focused field, and keeps text entry switched
 * on while a field has the focus. Dispatch sends each event to the Handle overload for its type,
 * then refreshes the pointers and drops a focus that is no longer usable. Hit tests use the places
 * from the last Update, so events act on the layout as it was last worked out.
 */
#include "engine/ui/ui.h"

#include <algorithm>

#include "engine/scene/loading/component_registry.h"
#include "engine/ui/animator.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/color_picker.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/icon.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/grid.h"
#include "engine/ui/layout/stack.h"

namespace engine {

void Ui::RegisterComponents(ComponentRegistry& registry) {
    registry.Add<Canvas, Widget, Animator>();
    registry.Add<Icon, Image, Label>();
    registry.Add<Column, Grid, Row>();
    registry.Add<Button, ColorPicker, InputField, PickerArea, ScrollView, Slider, Toggle>();
}

void Ui::Dispatch(std::span<const InputEvent> events, Faults& faults) {
    for (const InputEvent& event : events) {
        faults.Guard([&] { std::visit([this](const auto& each) { Handle(each); }, event); });
    }
    faults.Guard([this] { pointers.Refresh(); });
    if (focused && !focused->IsUsable()) Focus(nullptr);
}

void Ui::Update(Vec2 windowSize) { layout.Update(windowSize); }

InputField* Ui::FocusedField() const { return focused.Get(); }

void Ui::Focus(InputField* field) {
    focused = field;
    textEntry.SetTyping(field != nullptr);
}

// Fields are visited in drawing order, from back to front, and the search wraps round at both
// ends.
void Ui::FocusNeighbour(int direction) {
    std::vector<InputField*> fields;
    for (Control* control : layout.Controls()) {
        auto* field = dynamic_cast<InputField*>(control);
        if (field && field->IsUsable() &&
            !layout.IsCovered(ScrollView::OutermostAround(field->GetWidget()))) {
            fields.push_back(field);
        }
    }
    if (fields.empty()) return;

    if (direction < 0) std::ranges::reverse(fields);
    const auto current = std::ranges::find(fields, focused.Get());
    // From the last field the distance to the end is 1, and with no current field it is 0; both
    // lead to the front. After the reversal above, the front is the last field.
    InputField* next = fields.end() - current > 1 ? current[1] : fields.front();
    Focus(next);
    next->Apply(EditCommand::SelectAll);
    ScrollView::Reveal(next->GetWidget());
}

void Ui::Handle(const PointerEvent& event) {
    // Done before the press is routed, so a focus that the pressed control takes is not undone
    // here.
    if (focused && event.phase == PointerEvent::Phase::Down &&
        pointers.ControlAt(event.position) != focused.Get()) {
        Focus(nullptr);
    }
    pointers.Handle(event);
}

void Ui::Handle(const KeyEvent& event) {
    if (!event.down) return;
    // Tab is used up here and does not reach the focused field.
    if (event.key == Key::Tab) {
        FocusNeighbour(event.shift ? -1 : 1);
    } else if (focused) {
        focused->Apply(event);
    }
}

void Ui::Handle(const TextEvent& event) const {
    if (focused) focused->Insert(event.text);
}

void Ui::Handle(EditCommand command) const {
    if (focused) focused->Apply(command);
}

}  // namespace engine
