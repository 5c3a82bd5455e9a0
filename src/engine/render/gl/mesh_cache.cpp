/*
 * Keeps a GL copy of each mesh and sends it again only when its revision differs from the one last
 * sent. Bind finds or makes the copy, and Send gathers the separate attribute lists into one
 * interleaved buffer. Sweep drops copies whose mesh has expired.
 */
#include "engine/render/gl/mesh_cache.h"

namespace engine {
namespace {

// Lets an attribute list be shorter than the positions, or empty.
template <class T>
T ValueOr(const std::vector<T>& values, std::size_t index, T fallback = {}) {
    return index < values.size() ? values[index] : fallback;
}

}  // namespace

MeshCache::Copy::Copy() {
    layout.SetAttribute(0, vertices, 3, sizeof(Vertex), offsetof(Vertex, position));
    layout.SetAttribute(1, vertices, 3, sizeof(Vertex), offsetof(Vertex, normal));
    layout.SetAttribute(2, vertices, 2, sizeof(Vertex), offsetof(Vertex, uv));
    layout.SetAttribute(3, vertices, 4, sizeof(Vertex), offsetof(Vertex, color));
    layout.SetAttribute(4, vertices, 3, sizeof(Vertex), offsetof(Vertex, surface));
}

void MeshCache::Bind(const MeshPtr& mesh) {
    Copy& copy = copies[mesh];
    // Must come before Send: uploading the indices binds their buffer, and GL records that binding
    // in the current vertex array.
    copy.layout.Bind();
    if (copy.revision == mesh->Revision()) return;

    Send(mesh->Data(), copy);
    copy.revision = mesh->Revision();
    ++sent;
}

void MeshCache::Sweep() {
    std::erase_if(copies, [](const auto& entry) { return entry.first.expired(); });
}

void MeshCache::Send(const MeshData& data, Copy& copy) {
    staging.clear();
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        staging.push_back({data.positions[i], ValueOr(data.normals, i, kUp), ValueOr(data.uvs, i),
                           ValueOr(data.colors, i), ValueOr(data.surfaces, i)});
    }
    // Revision 0 means not sent yet. A mesh sent again has been edited and may well be edited
    // often, so its buffers are marked for streaming.
    const GLenum usage = copy.revision == 0 ? GL_STATIC_DRAW : GL_STREAM_DRAW;
    copy.vertices.Upload(std::as_bytes(std::span(staging)), usage);
    copy.indices.Upload(std::as_bytes(std::span(data.indices)), usage);
}

}  // namespace engine
