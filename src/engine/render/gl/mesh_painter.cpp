/*
 * Paints a queue of draw calls, setting shader, blending, culling and winding for each before it
 * binds the mesh. Paint and WarmUp both start with Begin, which uploads the frame's uniforms, and
 * go through Prepare, which turns a failed shader into a fault and a skipped draw. Counts build up
 * until EndFrame hands them over.
 */
#include "engine/render/gl/mesh_painter.h"

namespace engine {
namespace {

/// A software rasteriser shades vertices and sorts triangles into tiles on this thread, and its workers fill
/// the tiles only once they are handed over. Handing them over every so many triangles lets them fill the
/// first part of the view while the rest is still being sent.
constexpr int kTrianglesPerBatch = 10000;

void SetEnabled(GLenum capability, bool enabled) { (enabled ? glEnable : glDisable)(capability); }

/// Shaders give premultiplied alpha.
void SetBlending(Material::Blend blend) {
    // Blended surfaces are tested against depth but do not write it, so that one drawn later
    // behind them still shows.
    const bool opaque = blend == Material::Blend::Opaque;
    SetEnabled(GL_BLEND, !opaque);
    glBlendFunc(GL_ONE, blend == Material::Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(opaque ? GL_TRUE : GL_FALSE);
}

bool IsMirrored(const Mat4& matrix) { return glm::determinant(matrix) < 0; }

// Needs the mesh's vertex array bound. The pointer is really a byte offset into its index buffer:
// first index 300 becomes 1200.
void DrawTriangles(std::uint32_t firstIndex, std::uint32_t count) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
}

}  // namespace

void MeshPainter::Paint(std::span<const DrawCall> calls, const FrameUniforms& frame, Faults& faults) {
    Begin(frame);
    const bool viewMirrored = IsMirrored(frame.viewProjection);
    for (const DrawCall& call : calls) {
        const Drawing& drawing = *call.drawing;
        if (!Prepare(*call.material, drawing.toWorld, faults)) continue;

        // A mirroring reverses the winding on screen, and two cancel out. Without this, culling
        // would remove the front faces of a mirrored object.
        glFrontFace(IsMirrored(drawing.toWorld) == viewMirrored ? GL_CW : GL_CCW);
        meshes.Bind(drawing.mesh);
        DrawTriangles(call.firstIndex, call.indexCount);
        ++counts.drawCalls;
        const auto triangles = static_cast<int>(call.indexCount / 3);
        counts.triangles += triangles;
        unflushed += triangles;
        // With calls of 4000 triangles, the third brings the sum to 12000 and flushes. The sum
        // carries over from one Paint to the next.
        if (unflushed >= kTrianglesPerBatch) {
            glFlush();
            unflushed = 0;
        }
    }
}

void MeshPainter::WarmUp(const Drawing& drawing, const FrameUniforms& frame, Faults& faults) {
    Begin(frame);
    if (drawing.mesh) meshes.Bind(drawing.mesh);
    // The mesh above was bound only to send it. The draws use the speck, whose three equal indices
    // make a triangle that covers no pixels.
    meshes.Bind(speck);
    for (const MaterialPtr& material : drawing.materials) {
        if (material && Prepare(*material, drawing.toWorld, faults)) DrawTriangles(0, 3);
    }
}

RenderCounts MeshPainter::EndFrame() {
    // Otherwise an index buffer bound later would be recorded in the last mesh's vertex array.
    glBindVertexArray(0);
    meshes.Sweep();
    textures.Sweep();
    counts.sent = meshes.TakeSent() + textures.TakeSent();
    return std::exchange(counts, {});
}

void MeshPainter::Begin(const FrameUniforms& frame) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    frameBlock.Upload(std::as_bytes(std::span(&frame, 1)), GL_STREAM_DRAW);
    frameBlock.BindAt(MaterialShader::kFrameBinding);
}

bool MeshPainter::Prepare(const Material& material, const Mat4& toWorld, Faults& faults) {
    const auto [entry, isNew] = shaders.try_emplace(material.shader);
    // An empty entry that is not new has failed before, so it is skipped without a second report.
    // The entry goes in before the build, so a throwing constructor is remembered too.
    std::optional<MaterialShader>& shader = entry->second;
    try {
        if (isNew) shader.emplace(assets, material.shader);
        if (!shader) return false;
        shader->Use(material, toWorld, textures);
    } catch (const std::runtime_error& error) {
        // Use can also throw, when a variant does not build; this then drops the whole shader,
        // with its working variants.
        shader.reset();
        faults.Report(error.what());
        return false;
    }
    SetBlending(material.blend);
    SetEnabled(GL_CULL_FACE, !material.doubleSided);
    return true;
}

}  // namespace engine
