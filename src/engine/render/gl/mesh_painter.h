#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>

#include "engine/render/draw_queue.h"
#include "engine/render/gl/frame_uniforms.h"
#include "engine/render/gl/material_shader.h"
#include "engine/render/gl/mesh_cache.h"
#include "engine/render/render_settings.h"
#include "engine/scene/faults.h"

namespace engine {

/// Turns draw calls into GL, in the bound framebuffer. A shader that is missing or does not build is reported
/// as a fault once, and its meshes are left out.
class MeshPainter {
public:
    explicit MeshPainter(Assets assets) : assets(std::move(assets)) {}

    void Paint(std::span<const DrawCall> calls, const FrameUniforms& frame, Faults& faults);
    /// Sends the mesh and the textures, and draws a triangle with each material, since drivers put off
    /// compiling until then. Clear the framebuffer afterwards.
    void WarmUp(const Drawing& drawing, const FrameUniforms& frame, Faults& faults);
    /// Frees what belonged to meshes and textures that are gone, and returns what was painted since the last
    /// call.
    RenderCounts EndFrame();

private:
    void Begin(const FrameUniforms& frame);
    bool Prepare(const Material& material, const Mat4& toWorld, Faults& faults);

    Assets assets;
    std::map<std::string, std::optional<MaterialShader>, std::less<>> shaders;  ///< Empty once it has failed.
    MeshCache meshes;
    TextureCache textures;
    GlBuffer frameBlock{GL_UNIFORM_BUFFER};
    MeshPtr speck = std::make_shared<Mesh>(MeshData{.positions = {Vec3(0)}, .indices = {0, 0, 0}});
    RenderCounts counts;
    int unflushed = 0;  ///< Triangles drawn since the last flush.
};

}  // namespace engine
