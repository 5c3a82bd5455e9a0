/*
 * Works out the bounds of each run of triangles at the first request and keeps them; an edit
 * raises the revision for good, after which the answer stays empty.
 */
#include "engine/render/mesh.h"

namespace engine {

std::span<const Bounds> Mesh::RunBounds() const {
    constexpr std::uint64_t kFirstRevision = 1;
    if (revision != kFirstRevision || !runBounds.empty()) return runBounds;

    const std::vector<std::uint32_t>& indices = data.indices;
    constexpr std::size_t kRunIndices = 3 * kRunTriangles;
    // Rounded up: 1000 indices make three runs, two of 384 and one of 232.
    runBounds.resize((indices.size() + kRunIndices - 1) / kRunIndices);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < data.positions.size())
            runBounds[i / kRunIndices].Enclose(data.positions[indices[i]]);
    }
    return runBounds;
}

}  // namespace engine
