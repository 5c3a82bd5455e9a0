#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/mesh_data.h"

namespace platform {

/// Where each texel of a texture lies on a mesh: the mesh's triangles rasterised in their UV layout. A texel
/// of the gutter just outside a chart takes the point of the nearest texel inside, so that it is painted as
/// that one is and bilinear filtering never shows a chart's edge.
///
/// About 30 bytes for each covered texel: 25 MB for a car body's 1024 x 1024. Building it costs some tens of
/// milliseconds; it is safe on any thread.
class TexelMap {
public:
    struct Texel {
        engine::Vec3 position{0};  ///< In the mesh's space.
        engine::Vec3 normal{0};    ///< Unit length, on the triangle's front side.
        std::uint32_t pixel = 0;   ///< x + y * width, row 0 at the top.
    };

    /// How far the gutter reaches beyond each chart, in texels.
    static constexpr int kGutterTexels = 3;

    /// The triangles from `firstIndex` up to `endIndex` of `mesh.indices`. The UVs must not overlap.
    TexelMap(const engine::MeshData& mesh, std::uint32_t firstIndex, std::uint32_t endIndex, int width,
             int height);

    int Width() const { return width; }
    int Height() const { return height; }
    /// In no particular order.
    std::span<const Texel> Texels() const { return texels; }
    /// The texel that covers a pixel, or null for a pixel that no triangle reaches.
    const Texel* At(int x, int y) const;

private:
    void Rasterise(const engine::MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void GrowGutter();

    int width;
    int height;
    std::vector<Texel> texels;
    std::vector<std::int32_t> owners;  ///< Per pixel: its index in `texels`, or -1.
};

}  // namespace platform
