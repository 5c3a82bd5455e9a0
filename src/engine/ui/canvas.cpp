/*
 * Reads the canvas's order from scene data, adds it to the UI layout when enabled and removes it
 * when disabled.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/ui.h"

namespace engine {

void Canvas::Load(SceneFields& fields) { fields.Read("order", order); }

void Canvas::OnEnable() { Service<Ui>().Layout().Add(*this); }

void Canvas::OnDisable() { Service<Ui>().Layout().Remove(*this); }

}  // namespace engine
