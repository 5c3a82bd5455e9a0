/*
 * Looks up the object's Widget on first use and remembers it.
 */
#include "engine/ui/ui_element.h"

#include "engine/scene/scene_object.h"

namespace engine {

Widget& UiElement::GetWidget() const {
    if (!widget) widget = Object().Get<Widget>();
    return *widget;
}

}  // namespace engine
