#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/gl/objects.h"
#include "engine/render/mesh.h"

namespace engine {

/// One context's copies of meshes.
class MeshCache {
public:
    /// Binds the copy's vertex array, sending the mesh first if it has changed.
    void Bind(const MeshPtr& mesh);
    /// Frees the copies of meshes that are gone.
    void Sweep();
    /// How many meshes were sent since the last call.
    int TakeSent() { return std::exchange(sent, 0); }

private:
    /// As in shaders/common/vertex.glsl. Every mesh is sent in this one layout, because a software rasteriser
    /// compiles each shader anew for every layout it meets.
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
        Color color;
        Surface surface;
    };

    struct Copy {
        Copy();

        GlBuffer vertices{GL_ARRAY_BUFFER};
        GlBuffer indices{GL_ELEMENT_ARRAY_BUFFER};
        GlVertexArray layout;
        std::uint64_t revision = 0;
    };

    void Send(const MeshData& data, Copy& copy);

    /// Keyed by owner, because a new mesh may reuse the address of an old one.
    std::map<std::weak_ptr<Mesh>, Copy, std::owner_less<>> copies;
    std::vector<Vertex> staging;  ///< Kept, so that a mesh edited every frame allocates nothing here.
    int sent = 0;
};

}  // namespace engine
