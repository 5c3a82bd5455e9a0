#pragma once

#include <span>

#include "engine/core/math.h"
#include "engine/render/gl/program.h"

namespace engine {

/// Softens jagged edges in parts of a finished picture. Without a GPU, doing so everywhere would cost about
/// as much as drawing the picture did.
class EdgeSmoother {
public:
    explicit EdgeSmoother(const Assets& assets) : program(assets, "smooth_edges") {}

    /// Draws those areas of the picture, given as shares of it, over the same shares of the viewport.
    void Draw(const GlTexture& picture, glm::ivec2 pictureSize, std::span<const Rect> areas) const;

private:
    GlProgram program;
    GLint area = program.FindUniform("area");
    GLint texel = program.FindUniform("texel");
    GlVertexArray noVertices;
};

}  // namespace engine
