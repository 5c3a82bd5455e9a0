#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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
        return data;
    }

    /// Starts above 0 and grows with every edit.
    std::uint64_t Revision() const { return revision; }
    const Bounds& GetBounds() const {
        if (!bounds) bounds = data.ComputeBounds();
        return *bounds;
    }

    std::string name;

private:
    MeshData data;
    std::uint64_t revision = 1;
    mutable std::optional<Bounds> bounds;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
