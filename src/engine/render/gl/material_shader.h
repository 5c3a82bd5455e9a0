#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/gl/program.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/material.h"

namespace engine {

/// A shader for meshes, which takes its uniforms from a material's properties of the same names.
///
/// Where its source tests `HAS_Name`, it is built once with and once without that macro, and a material that
/// sets `_Name` gets the former. A texture that is not there thus costs nothing.
class MaterialShader {
public:
    /// Where the uniform block `Frame` is read from.
    static constexpr GLuint kFrameBinding = 0;

    /// Throws `std::runtime_error` when a file is missing.
    MaterialShader(const Assets& assets, const std::string& name);

    /// Makes it current, ready to draw. Throws `std::runtime_error` when it does not build.
    void Use(const Material& material, const Mat4& toWorld, TextureCache& textures);

private:
    struct Uniform {
        std::string name;
        GLenum type = 0;
        GLint location = 0;
    };

    struct Variant {
        Variant(const ShaderPair& source, const std::string& defines);

        GlProgram program;
        GLint toWorld = program.FindUniform("toWorld");
        GLint normalToWorld = program.FindUniform("normalToWorld");
        std::vector<Uniform> properties;
    };

    const Variant& VariantFor(const Material& material);

    ShaderPair source;
    std::vector<std::string> switches;          ///< The properties whose presence the source tests.
    std::map<std::uint32_t, Variant> variants;  ///< By a bit for each switch.
    TexturePtr white = std::make_shared<Texture>(Pixmap(1, 1, ToPixel(kWhite)));
};

}  // namespace engine
