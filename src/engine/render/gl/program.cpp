/*
 * Compiles a vertex and a fragment shader with the same defines and links them into a program. A
 * failure at either step throws std::runtime_error with GL's log, so a constructed GlProgram has
 * linked.
 */
#include "engine/render/gl/program.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace engine {
namespace {

using GlShader = GlObject<glDeleteShader>;

// Takes the reading function as an argument, because shader and program logs have calls of the
// same shape. A log longer than the array is cut short.
std::string ReadLog(GLuint name, decltype(glGetShaderInfoLog) read) {
    std::array<char, 4096> log{};
    read(name, log.size(), nullptr, log.data());
    return log.data();
}

GlShader Compile(const ShaderSource& source, const std::string& defines, GLenum stage) {
    // Owned from the start, so that the shader is freed when the throw below leaves the function.
    GlShader shader(glCreateShader(stage));
    const std::string whole = source.TextWith(defines);
    const char* text = whole.c_str();
    glShaderSource(shader.Name(), 1, &text, nullptr);
    glCompileShader(shader.Name());

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.Name(), GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        throw std::runtime_error(
            fmt::format("{}: {}", source.Title(), ReadLog(shader.Name(), glGetShaderInfoLog)));
    return shader;
}

}  // namespace

GlProgram::GlProgram(const Assets& assets, const std::string& name)
    : GlProgram(ShaderPair(assets, name), "") {}

GlProgram::GlProgram(const ShaderPair& source, const std::string& defines) : object(glCreateProgram()) {
    const GlShader vertex = Compile(source.vertex, defines, GL_VERTEX_SHADER);
    const GlShader fragment = Compile(source.fragment, defines, GL_FRAGMENT_SHADER);
    // The shader owners delete their names when the constructor ends, but GL keeps an attached
    // shader until the program lets go of it.
    glAttachShader(object.Name(), vertex.Name());
    glAttachShader(object.Name(), fragment.Name());
    glLinkProgram(object.Name());

    GLint linked = GL_FALSE;
    glGetProgramiv(object.Name(), GL_LINK_STATUS, &linked);
    if (!linked)
        throw std::runtime_error(
            fmt::format("shaders/{}: {}", source.name, ReadLog(object.Name(), glGetProgramInfoLog)));
}

void GlProgram::Use() const { glUseProgram(object.Name()); }

// Gives -1 for a name that the linked program does not use. The glUniform calls ignore that
// location, so callers need not check.
GLint GlProgram::FindUniform(const char* name) const { return glGetUniformLocation(object.Name(), name); }

}  // namespace engine
