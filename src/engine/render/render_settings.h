#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace engine {

class SceneObject;

/// What one frame's 3D view took.
struct RenderCounts {
    int drawCalls = 0;
    int triangles = 0;
    int sent = 0;  ///< Meshes and textures sent to the graphics card, new or changed.
};

/// A service: how finely the 3D view is drawn. Changes show in the next frame, and never touch the interface.
struct RenderSettings {
    static constexpr int kPlainQuality = 1;
    static constexpr int kSmoothedQuality = 2;  ///< Softens the edges of what is `smoothed`.
    static constexpr int kMultisampledQuality = 3;

    int quality = kSmoothedQuality;
    float viewScale = 1;  ///< The view's resolution as a share of the window's, up to 1.

    RenderCounts lastFrame;  ///< Written by the renderer.

    /// Objects, shown or hidden, to make ready for drawing before the next frame is drawn, with everything
    /// under them: their meshes and textures are sent and their shaders built, so that the frame that first
    /// shows them costs no more than another. For what is built after its scene's first frame, which
    /// prepares the rest. The renderer empties it.
    std::vector<Ref<SceneObject>> toPrepare;
};

}  // namespace engine
