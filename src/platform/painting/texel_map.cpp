/*
 * Rasterises triangles in texture space and records, for each covered pixel, the point and normal
 * of the mesh that lie there. The constructor runs `Rasterise` on each triangle first and then
 * `GrowGutter` once per ring, since the gutter copies texels that must already exist. `owners`
 * links pixels to entries of `texels`: it decides whether a pixel is still free, and `At` reads it
 * for lookups.
 */
#include "platform/painting/texel_map.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

using engine::Vec2;
using engine::Vec3;

/// Texel centres on an edge belong to both triangles, so that no texel falls between two of them.
constexpr float kEdgeSlack = 1e-4f;

// Twice the signed area of the triangle that the two vectors span; the sign tells which way round
// it runs.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

TexelMap::TexelMap(const engine::MeshData& mesh, std::uint32_t firstIndex, std::uint32_t endIndex, int width,
                   int height)
    : width(width), height(height), owners(static_cast<std::size_t>(width) * height, -1) {
    endIndex = std::min<std::uint32_t>(endIndex, static_cast<std::uint32_t>(mesh.indices.size()));
    // Without a UV for each vertex nothing can be placed, so the map stays empty and `At` returns
    // null everywhere.
    if (mesh.uvs.size() != mesh.positions.size()) return;
    for (std::uint32_t i = firstIndex; i + 2 < endIndex; i += 3)
        Rasterise(mesh, mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]);
    for (int ring = 0; ring < kGutterTexels; ++ring) GrowGutter();
}

const TexelMap::Texel* TexelMap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    const std::int32_t owner = owners[static_cast<std::size_t>(y) * width + x];
    return owner < 0 ? nullptr : &texels[owner];
}

void TexelMap::Rasterise(const engine::MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec2 size(width, height);
    const std::array corners{mesh.uvs[a] * size, mesh.uvs[b] * size, mesh.uvs[c] * size};
    const float area = Cross(corners[1] - corners[0], corners[2] - corners[0]);
    // A triangle without area in the UV layout covers no texel centre usefully, and `area` is a
    // divisor below.
    if (std::abs(area) < 1e-12f) return;

    const Vec3 p0 = mesh.positions[a], p1 = mesh.positions[b], p2 = mesh.positions[c];
    const Vec3 face = engine::Direction(glm::cross(p1 - p0, p2 - p0));
    const bool hasNormals = mesh.normals.size() == mesh.positions.size();

    const Vec2 low = glm::min(corners[0], glm::min(corners[1], corners[2]));
    const Vec2 high = glm::max(corners[0], glm::max(corners[1], corners[2]));
    // Texel x has its centre at x + 0.5, hence the half. A triangle from 10.2 to 12.2 scans texels
    // 9 to 12, a little more than needed; the weights below reject the surplus. The clamps drop
    // whatever lies outside the texture.
    const int x0 = std::max(0, static_cast<int>(std::floor(low.x - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(low.y - 0.5f)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(high.x - 0.5f)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(high.y - 0.5f)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Barycentric weights, whichever way round the triangle runs.
            const float w0 = Cross(corners[1] - centre, corners[2] - centre) / area;
            const float w1 = Cross(corners[2] - centre, corners[0] - centre) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < -kEdgeSlack || w1 < -kEdgeSlack || w2 < -kEdgeSlack) continue;

            std::int32_t& owner = owners[static_cast<std::size_t>(y) * width + x];
            // The first triangle to reach a pixel keeps it, so a centre on a shared edge yields
            // one texel, not two.
            if (owner >= 0) continue;
            Vec3 normal = face;
            if (hasNormals) {
                normal = engine::Direction(w0 * mesh.normals[a] + w1 * mesh.normals[b] + w2 * mesh.normals[c],
                                           face);
            }
            // The index is taken before the push, when the size is still the new texel's place.
            owner = static_cast<std::int32_t>(texels.size());
            texels.push_back(
                {w0 * p0 + w1 * p1 + w2 * p2, normal, static_cast<std::uint32_t>(y * width + x)});
        }
    }
}

void TexelMap::GrowGutter() {
    // Sides before corners, so that a gutter texel takes the closest texel inside.
    constexpr std::array<glm::ivec2, 8> kNeighbours{
        {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
    // Neighbours are read from this snapshot, so a call adds exactly one ring. Reading `owners` as
    // it changes would let a chart spread along a whole row in a single sweep.
    const std::vector<std::int32_t> before = owners;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t pixel = static_cast<std::size_t>(y) * width + x;
            if (before[pixel] >= 0) continue;
            for (const glm::ivec2& step : kNeighbours) {
                const int nx = x + step.x, ny = y + step.y;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const std::int32_t inside = before[static_cast<std::size_t>(ny) * width + nx];
                if (inside < 0) continue;
                owners[pixel] = static_cast<std::int32_t>(texels.size());
                // Copied out before the push, which may move the storage. Only the pixel changes:
                // position and normal stay those of the source, so the second and third rings
                // carry on the point of a texel inside the chart.
                Texel copy = texels[inside];
                copy.pixel = static_cast<std::uint32_t>(pixel);
                texels.push_back(copy);
                // The first covered neighbour settles it; going on would add further texels for
                // the same pixel.
                break;
            }
        }
    }
}

}  // namespace platform
