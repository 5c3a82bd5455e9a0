#pragma once

#include "engine/render/flat_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/window.h"
#include "engine/ui/immediate/immediate_layer.h"
#include "engine/ui/ui.h"

namespace app {

/// The window and everything that draws into it.
class Display {
public:
    Display(const engine::WindowOptions& options, const engine::Assets& assets, engine::Fonts& fonts);

    engine::Window& GetWindow() { return window; }
    /// Draws a frame, which `Window::Present` then shows.
    void Draw(engine::World& world, engine::Ui& ui, const engine::ImmediateLayer& immediate);

private:
    engine::Window window;  // First, because the rest needs its GL context to the end.
    engine::SceneRenderer sceneRenderer;
    engine::FlatRenderer flatRenderer;
    engine::DrawList drawList;
};

}  // namespace app
