#pragma once

#include <string>
#include <string_view>

#include "engine/scene/world.h"
#include "engine/ui/ui_layout.h"

namespace playtest {

/// The sort of widget that an action needs. It tells a button from a label of the same name.
struct WidgetKind {
    std::string_view description;
    bool (*matches)(const engine::Widget&);
};

extern const WidgetKind kAnyControl;
extern const WidgetKind kInputField;
extern const WidgetKind kSlider;
extern const WidgetKind kText;  ///< A label or an input field.

/// The best match for a path in the current frame.
struct Match {
    engine::Widget* widget = nullptr;  ///< Null unless it is on the screen, covered or not.
    std::string problem;               ///< Why there is no widget.
};

/// `path` is "name" or "Ancestor/name", and "Ancestor#2/name" looks only inside the second active ancestor of
/// that name, such as the second row of a list. One that is not covered wins, then the first in the scene.
/// A widget in a scroll view counts as being where the view is.
Match FindWidget(const engine::World& world, const engine::UiLayout& layout, std::string_view path,
                 const WidgetKind& kind);

}  // namespace playtest
