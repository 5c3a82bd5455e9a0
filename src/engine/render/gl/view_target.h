#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/gl/objects.h"

namespace engine {

/// The offscreen picture that the 3D view is drawn into.
class ViewTarget {
public:
    ViewTarget(glm::ivec2 size, bool multisampled);

    bool Matches(glm::ivec2 otherSize, bool multisampled) const {
        return size == otherSize && samples.has_value() == multisampled;
    }

    /// Binds it for drawing, and clears it.
    void Begin(Color background);
    /// Gathers the samples into the picture, which is then finished.
    void Resolve();
    /// Resolves, then stretches the picture over the window's framebuffer, which is left bound as a whole.
    void Show(glm::ivec2 windowSize);
    /// The finished picture, after `Resolve` or `Show`.
    const GlTexture& Picture() const { return picture; }
    glm::ivec2 Size() const { return size; }

private:
    struct Samples {
        GlRenderbuffer color;
        GlFramebuffer framebuffer;
    };

    glm::ivec2 size;
    GlTexture picture;
    GlRenderbuffer depth;
    GlFramebuffer framebuffer;
    std::optional<Samples> samples;
};

}  // namespace engine
