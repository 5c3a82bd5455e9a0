#pragma once

#include <GLES3/gl3.h>

#include <span>
#include <utility>

// Owners of GL objects. Make, use and destroy each while the same context is current.
namespace engine {

/// Owns one GL name, which `Delete` frees.
template <void (*Delete)(GLuint)>
class GlObject {
public:
    explicit GlObject(GLuint name) : name(name) {}
    GlObject(GlObject&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        std::swap(name, other.name);
        return *this;
    }
    ~GlObject() {
        if (name != 0) Delete(name);
    }

    GLuint Name() const { return name; }

private:
    GLuint name;
};

class GlBuffer {
public:
    /// `target` is such as `GL_ARRAY_BUFFER`.
    explicit GlBuffer(GLenum target);

    void Bind() const;
    /// To one of the numbered binding points, of a uniform buffer.
    void BindAt(GLuint point) const;
    /// Binds the buffer and replaces its contents.
    void Upload(std::span<const std::byte> bytes, GLenum usage);

private:
    static void Delete(GLuint name);

    GlObject<Delete> object;
    GLenum target;
};

class GlVertexArray {
public:
    GlVertexArray();

    void Bind() const;
    /// Binds the array and feeds a shader input with `floats` numbers from each vertex of `buffer`.
    void SetAttribute(GLuint location, const GlBuffer& buffer, int floats, std::size_t stride,
                      std::size_t offset);

private:
    static void Delete(GLuint name);

    GlObject<Delete> object;
};

/// A two-dimensional texture.
class GlTexture {
public:
    GlTexture();

    /// To the active texture unit.
    void Bind() const;
    GLuint Name() const { return object.Name(); }

private:
    static void Delete(GLuint name);

    GlObject<Delete> object;
};

/// Pixels that can be drawn into, but not sampled.
class GlRenderbuffer {
public:
    /// `samples` is 0 for no multisampling.
    GlRenderbuffer(GLenum format, int width, int height, int samples);

    GLuint Name() const { return object.Name(); }

private:
    static void Delete(GLuint name);

    GlObject<Delete> object;
};

class GlFramebuffer {
public:
    GlFramebuffer();

    void Bind(GLenum target = GL_FRAMEBUFFER) const;
    /// These two bind the framebuffer.
    void Attach(GLenum attachment, const GlRenderbuffer& buffer);
    void Attach(GLenum attachment, const GlTexture& texture);

private:
    static void Delete(GLuint name);

    GlObject<Delete> object;
};

}  // namespace engine
