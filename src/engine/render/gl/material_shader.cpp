/*
 * Draws with a material by building the program variant that fits the properties it sets, then
 * copying those properties into uniforms. The constructor scans both stages for switches;
 * VariantFor turns their state into a key and builds a variant when that key is first met. Each
 * variant lists its active uniforms once, so Use only walks that list and sets values by type.
 */
#include "engine/render/gl/material_shader.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::string_view kSwitchPrefix = "HAS";

// Turns HAS_Glow in the source into the property name _Glow. A name ends at the first character
// that is not a letter or digit, or at the text's closing null. Duplicates are dropped, because
// each name takes a bit of the variant key.
std::vector<std::string> FindSwitches(const std::string& text) {
    const std::string marker = std::string(kSwitchPrefix) + '_';
    std::vector<std::string> names;
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        std::string name = "_";
        for (auto i = at + marker.size(); std::isalnum(static_cast<unsigned char>(text[i])); ++i)
            name += text[i];
        if (std::ranges::find(names, name) == names.end()) names.push_back(name);
    }
    return names;
}

// A property holding a null texture counts as unset, but a number counts as set even when it is
// zero.
bool IsSet(const Material& material, const std::string& name) {
    const auto found = material.properties.find(name);
    if (found == material.properties.end()) return false;
    const auto* texture = std::get_if<TexturePtr>(&found->second);
    return !texture || *texture;
}

// The property may be held as a Color or as a Vec4: the colour, or white without one, is the
// fallback for the vector.
Vec4 VectorOf(const Material& material, const std::string& name) {
    const Color color = material.Get(name, kWhite);
    return material.Get(name, Vec4(color.r, color.g, color.b, color.a));
}

/// The inverse transpose but for its length, so that it also exists for a flattened object.
glm::mat3 NormalMatrix(const glm::mat3& axes) {
    // The cofactors are the inverse transpose times the determinant, with no division. A scale of
    // (2, 1, 1) gives the diagonal (1, 2, 2), and a scale of (1, 1, 0) still gives a normal along
    // z. A negative determinant would turn normals inwards, hence the sign below.
    const glm::mat3 cofactors(glm::cross(axes[1], axes[2]), glm::cross(axes[2], axes[0]),
                              glm::cross(axes[0], axes[1]));
    return glm::determinant(axes) < 0 ? -cofactors : cofactors;
}

}  // namespace

MaterialShader::Variant::Variant(const ShaderPair& source, const std::string& defines)
    : program(source, defines) {
    const GLuint frame = glGetUniformBlockIndex(program.Name(), "Frame");
    if (frame != GL_INVALID_INDEX) glUniformBlockBinding(program.Name(), frame, kFrameBinding);

    GLint count = 0;
    glGetProgramiv(program.Name(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> name{};
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(program.Name(), i, name.size(), nullptr, &length, &type, name.data());
        // The underscore marks what the material supplies; Use sets the others, such as toWorld,
        // by itself.
        if (name[0] == '_') properties.push_back({name.data(), type, program.FindUniform(name.data())});
    }
}

MaterialShader::MaterialShader(const Assets& assets, const std::string& name)
    : source(assets, name),
      switches(FindSwitches(source.vertex.TextWith("") + source.fragment.TextWith(""))) {}

void MaterialShader::Use(const Material& material, const Mat4& toWorld, TextureCache& textures) {
    const Variant& variant = VariantFor(material);
    variant.program.Use();
    glUniformMatrix4fv(variant.toWorld, 1, GL_FALSE, glm::value_ptr(toWorld));
    glUniformMatrix3fv(variant.normalToWorld, 1, GL_FALSE, glm::value_ptr(NormalMatrix(toWorld)));

    GLint unit = 0;
    for (const auto& [name, type, location] : variant.properties) {
        if (type == GL_FLOAT) {
            glUniform1f(location, material.Get(name, 1.0f));
        } else if (type == GL_FLOAT_VEC4) {
            glUniform4fv(location, 1, glm::value_ptr(VectorOf(material, name)));
        } else if (type == GL_SAMPLER_2D) {
            const auto texture = material.Get<TexturePtr>(name);
            glActiveTexture(GL_TEXTURE0 + unit);
            // Goes to the unit made active just above. White stands in for an absent texture, so
            // the sampler does not read what an earlier draw left there.
            textures.Bind(texture ? texture : white);
            glUniform1i(location, unit++);
        }
    }
}

const MaterialShader::Variant& MaterialShader::VariantFor(const Material& material) {
    std::uint32_t key = 0;
    // The first switch ends up as the highest bit: of two, only the first set gives 2, only the
    // second gives 1. The key has room for 32.
    for (const std::string& name : switches) key = key * 2 + (IsSet(material, name) ? 1 : 0);
    if (const auto found = variants.find(key); found != variants.end()) return found->second;

    std::string defines;
    for (const std::string& name : switches) {
        if (IsSet(material, name)) defines.append("#define ").append(kSwitchPrefix).append(name).append("\n");
    }
    // A build that throws adds no entry to the map.
    return variants.try_emplace(key, source, defines).first->second;
}

}  // namespace engine
