/*
 * Uploads a whole DrawList at once and draws it with one call for each batch. Batches go out in
 * list order, each with its own scissor and texture, while a running offset finds their indices in
 * the shared buffer.
 */
#include "engine/render/flat_renderer.h"

#include "engine/render/gl/program.h"
#include "engine/render/gl/texture_cache.h"

namespace engine {
namespace {

void SetScissor(const Rect& clip, glm::ivec2 targetSize) {
    const auto toPixel = [&](Vec2 p) {
        return glm::ivec2(glm::round(glm::clamp(p, Vec2(0), Vec2(targetSize))));
    };
    // Rounding both corners, rather than the size, lets clips that share an edge meet: 0 to 10.4
    // and 10.4 to 20 become 0 to 10 and 10 to 20.
    const glm::ivec2 corner = toPixel(clip.min);
    const glm::ivec2 size = toPixel(clip.max) - corner;
    glScissor(corner.x, corner.y, size.x, size.y);
}

}  // namespace

struct FlatRenderer::Resources {
    explicit Resources(const Assets& assets) : program(assets, "flat") {
        using Vertex = DrawList::Vertex;
        layout.SetAttribute(0, vertices, 2, sizeof(Vertex), offsetof(Vertex, position));
        layout.SetAttribute(1, vertices, 2, sizeof(Vertex), offsetof(Vertex, uv));
        layout.SetAttribute(2, vertices, 4, sizeof(Vertex), offsetof(Vertex, color));
    }

    GlProgram program;
    // Members are initialised in the order they are declared, so the program has to stand above
    // this.
    GLint targetSize = program.FindUniform("targetSize");
    GlBuffer vertices{GL_ARRAY_BUFFER};
    GlBuffer indices{GL_ELEMENT_ARRAY_BUFFER};
    GlVertexArray layout;
    TextureCache textures;
};

FlatRenderer::FlatRenderer(const Assets& assets) : resources(std::make_unique<Resources>(assets)) {}

// Defined here because destroying the pointer needs the complete Resources.
FlatRenderer::~FlatRenderer() = default;

void FlatRenderer::Clear(Color color) {
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void FlatRenderer::Draw(const DrawList& list, glm::ivec2 targetSize) {
    glViewport(0, 0, targetSize.x, targetSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The colours are already multiplied by their alpha, so the source is added as it is.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    resources->program.Use();
    glUniform2f(resources->targetSize, static_cast<float>(targetSize.x), static_cast<float>(targetSize.y));
    // GL keeps the index buffer's binding in the vertex array, so the layout is bound before the
    // indices.
    resources->layout.Bind();
    resources->vertices.Upload(std::as_bytes(list.Vertices()), GL_STREAM_DRAW);
    resources->indices.Upload(std::as_bytes(list.Indices()), GL_STREAM_DRAW);

    glEnable(GL_SCISSOR_TEST);
    std::size_t offset = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
        SetScissor(batch.clip, targetSize);
        resources->textures.Bind(batch.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(offset));
        // In bytes: a batch of 6 indices moves it on by 24.
        offset += batch.indexCount * sizeof(std::uint32_t);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    resources->textures.Sweep();
}

}  // namespace engine
