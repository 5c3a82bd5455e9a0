/*
 * Makes a texture of fixed size with a single level and attaches it to a framebuffer.
 */
#include "engine/render/gl/canvas.h"

namespace engine {

GlCanvas::GlCanvas(glm::ivec2 size, GLenum format) : size(size) {
    picture.Bind();
    glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    framebuffer.Attach(GL_COLOR_ATTACHMENT0, picture);
}

// GL does not change the viewport along with the framebuffer, so both are set here.
void GlCanvas::Begin() const {
    framebuffer.Bind();
    glViewport(0, 0, size.x, size.y);
}

}  // namespace engine
