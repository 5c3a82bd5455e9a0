/*
 * Draws each area as a strip of four vertices that carry no data, so the shader has only the
 * uniforms to place them by.
 */
#include "engine/render/gl/edge_smoother.h"

namespace engine {

void EdgeSmoother::Draw(const GlTexture& picture, glm::ivec2 pictureSize, std::span<const Rect> areas) const {
    for (const GLenum capability : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND}) glDisable(capability);
    glActiveTexture(GL_TEXTURE0);
    picture.Bind();
    program.Use();
    // The core profile draws nothing without a bound vertex array, even an empty one.
    noVertices.Bind();
    glUniform2f(texel, 1 / static_cast<float>(pictureSize.x), 1 / static_cast<float>(pictureSize.y));
    for (const Rect& part : areas) {
        glUniform4f(area, part.min.x, part.min.y, part.max.x, part.max.y);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
}

}  // namespace engine
