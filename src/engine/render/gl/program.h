#pragma once

#include <string>

#include "engine/render/gl/objects.h"
#include "engine/render/gl/shader_source.h"

namespace engine {

/// A linked pair of shaders.
class GlProgram {
public:
    /// Builds "shaders/NAME.vert" and "shaders/NAME.frag". Throws `std::runtime_error` with the file's name
    /// and the driver's complaint.
    GlProgram(const Assets& assets, const std::string& name);
    /// The same from files already read, with `defines` set before their first lines.
    GlProgram(const ShaderPair& source, const std::string& defines);

    GLuint Name() const { return object.Name(); }
    void Use() const;
    /// A search by name: ask once and keep the answer.
    GLint FindUniform(const char* name) const;

private:
    GlObject<glDeleteProgram> object;
};

}  // namespace engine
