#pragma once

namespace engine {

/// What one frame's 3D view took.
struct RenderCounts {
    int drawCalls = 0;
    int triangles = 0;
};

/// A service: how finely the 3D view is drawn. Changes show in the next frame, and never touch the interface.
struct RenderSettings {
    static constexpr int kPlainQuality = 1;
    static constexpr int kSmoothedQuality = 2;  ///< Softens the edges of what is `smoothed`.
    static constexpr int kMultisampledQuality = 3;

    int quality = kSmoothedQuality;
    float viewScale = 1;  ///< The view's resolution as a share of the window's, up to 1.

    RenderCounts lastFrame;  ///< Written by the renderer.
};

}  // namespace engine
