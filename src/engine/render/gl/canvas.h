#pragma once

#include "engine/core/math.h"
#include "engine/render/gl/objects.h"

namespace engine {

/// A picture without depth that is drawn into, then read with linear filtering and clamped edges.
class GlCanvas {
public:
    /// `format` is a sized, colour-renderable one, such as `GL_RGBA8`.
    GlCanvas(glm::ivec2 size, GLenum format);

    /// Binds it for drawing, over all of it.
    void Begin() const;
    const GlTexture& Picture() const { return picture; }
    glm::ivec2 Size() const { return size; }

private:
    glm::ivec2 size;
    GlTexture picture;
    GlFramebuffer framebuffer;
};

}  // namespace engine
