#pragma once

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/drawable.h"

namespace engine {

/// One submesh to draw. It points into its `Drawing`, so it lasts for a frame.
struct DrawCall {
    const Drawing* drawing = nullptr;
    const Material* material = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    float depth = 0;  ///< Of the mesh's middle, along the view.
};

/// What one viewpoint sees, in the order to draw it.
class DrawQueue {
public:
    explicit DrawQueue(const Mat4& viewProjection);

    /// Leaves the drawing out, and returns false, when it is out of view.
    bool Add(const Drawing& drawing);
    /// By the materials' order; within that, opaque calls from the front, so that hidden pixels are never
    /// shaded, and blended ones from the back.
    void Sort();

    std::span<const DrawCall> Opaque() const { return opaque; }
    std::span<const DrawCall> Blended() const { return blended; }

private:
    bool Sees(const Bounds& bounds, const Mat4& toWorld) const;
    /// The ranges of indices in [first, end) that may show. Those of a mesh that keeps the bounds of its runs
    /// of triangles leave out the runs out of view. It lasts until the next call.
    std::span<const std::pair<std::uint32_t, std::uint32_t>> PartsInView(const Drawing& drawing,
                                                                         std::uint32_t first,
                                                                         std::uint32_t end);

    std::array<Vec4, 6> planes;  ///< Facing into the view.
    Vec4 depthPlane;
    std::vector<DrawCall> opaque;
    std::vector<DrawCall> blended;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> parts;
};

}  // namespace engine
