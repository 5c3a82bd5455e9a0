/*
 * Wraps GL buffers, vertex arrays, textures, renderbuffers and framebuffers in owners that
 * generate a name when constructed and delete it when destroyed. GL works on whatever is bound, so
 * the methods that change an object bind it first and leave it bound.
 */
#include "engine/render/gl/objects.h"

namespace engine {
namespace {

// Serves the glGen functions used here, which share this signature.
GLuint Generate(void (*generator)(GLsizei, GLuint*)) {
    GLuint name = 0;
    generator(1, &name);
    return name;
}

}  // namespace

GlBuffer::GlBuffer(GLenum target) : object(Generate(glGenBuffers)), target(target) {}

void GlBuffer::Bind() const { glBindBuffer(target, object.Name()); }

void GlBuffer::BindAt(GLuint point) const { glBindBufferBase(target, point, object.Name()); }

void GlBuffer::Upload(std::span<const std::byte> bytes, GLenum usage) {
    Bind();
    // Replaces the whole store, so the size may change from one upload to the next, and draws
    // already issued still use the old contents.
    glBufferData(target, std::ssize(bytes), bytes.data(), usage);
}

// Adapts GL's call for a list of names to the single-name function that GlObject takes; the other
// Delete functions do the same.
void GlBuffer::Delete(GLuint name) { glDeleteBuffers(1, &name); }

GlVertexArray::GlVertexArray() : object(Generate(glGenVertexArrays)) {}

void GlVertexArray::Bind() const { glBindVertexArray(object.Name()); }

void GlVertexArray::SetAttribute(GLuint location, const GlBuffer& buffer, int floats, std::size_t stride,
                                 std::size_t offset) {
    Bind();
    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at that moment, so
    // `buffer` must have that target. The array keeps the link, and drawing needs only the array
    // bound.
    buffer.Bind();
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

void GlVertexArray::Delete(GLuint name) { glDeleteVertexArrays(1, &name); }

GlTexture::GlTexture() : object(Generate(glGenTextures)) {}

void GlTexture::Bind() const { glBindTexture(GL_TEXTURE_2D, object.Name()); }

void GlTexture::Delete(GLuint name) { glDeleteTextures(1, &name); }

GlRenderbuffer::GlRenderbuffer(GLenum format, int width, int height, int samples)
    : object(Generate(glGenRenderbuffers)) {
    glBindRenderbuffer(GL_RENDERBUFFER, object.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
}

void GlRenderbuffer::Delete(GLuint name) { glDeleteRenderbuffers(1, &name); }

GlFramebuffer::GlFramebuffer() : object(Generate(glGenFramebuffers)) {}

void GlFramebuffer::Bind(GLenum target) const { glBindFramebuffer(target, object.Name()); }

void GlFramebuffer::Attach(GLenum attachment, const GlRenderbuffer& buffer) {
    // Attachments go to the bound framebuffer, not to a named one, so without this another would
    // be changed.
    Bind();
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
}

void GlFramebuffer::Attach(GLenum attachment, const GlTexture& texture) {
    Bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture.Name(), 0);
}

void GlFramebuffer::Delete(GLuint name) { glDeleteFramebuffers(1, &name); }

}  // namespace engine
