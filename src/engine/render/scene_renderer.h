#pragma once

#include <memory>
#include <vector>

#include "engine/scene/world.h"

namespace engine {

/// Draws what a world's main camera sees, as its `RenderSettings` say. Make, use and destroy it while one GL
/// context is current.
class SceneRenderer {
public:
    static void RegisterComponents(ComponentRegistry& registry);

    explicit SceneRenderer(const Assets& assets);
    ~SceneRenderer();

    /// Fills the window, then tells objects that have come into view or left it. False when there is no main
    /// camera, and nothing was drawn.
    ///
    /// The first frame of a scene also prepares everything in it that is hidden or out of view, so that
    /// nothing stutters when it appears.
    bool Draw(World& world, glm::ivec2 windowSize);

private:
    class View;

    void ReportVisibility(std::vector<SceneObject*> seen);

    std::unique_ptr<View> view;
    std::vector<Ref<SceneObject>> visible;
};

}  // namespace engine
