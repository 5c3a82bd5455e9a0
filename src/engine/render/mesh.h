#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/mesh_data.h"

namespace engine {

/// Triangles to draw. Like a `Texture`, it holds nothing of GL.
class Mesh {
public:
    explicit Mesh(MeshData data = {}) : data(std::move(data)) {}

    const MeshData& Data() const { return data; }
    /// The triangles, to change; they are sent again before the next draw.
    MeshData& Edit() {
        ++revision;
        bounds.reset();
        runBounds.clear();
        return data;
    }

    /// Starts above 0 and grows with every edit.
    std::uint64_t Revision() const { return revision; }
    const Bounds& GetBounds() const {
        if (!bounds) bounds = data.ComputeBounds();
        return *bounds;
    }

    /// Triangles in a run, whose bounds are kept so that the runs out of view can be left out.
    static constexpr std::uint32_t kRunTriangles = 128;
    /// The bounds of each run of triangles, counted from the first index. Empty once the mesh has been
    /// edited, since a mesh that changes every frame would have them found anew each time.
    std::span<const Bounds> RunBounds() const;

    std::string name;

private:
    MeshData data;
    std::uint64_t revision = 1;
    mutable std::optional<Bounds> bounds;
    mutable std::vector<Bounds> runBounds;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
