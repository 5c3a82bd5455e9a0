#include "art/tracks/scenery.h"

#include "art/geometry/mesh_builder.h"
#include "art/tracks/road_surface.h"
#include "art/tracks/track_kit.h"
#include "art/tracks/track_layout.h"
#include "art/tracks/tree_atlas.h"

namespace art {
namespace {

constexpr int kTriesPerTree = 8;
constexpr float kTreeSink = 0.4f;  ///< So that no foot floats on a slope.
constexpr int kWindowCells = 16;

}  // namespace

std::vector<TreeSpot> PlaceTrees(const TrackPath& path, const Land& land, const TrackDescription& track,
                                 std::span<const ShadowCaster> keepOut, engine::Random& random) {
    const TreeDesign& design = track.trees;
    std::vector<TreeSpot> trees;
    if (design.kinds.empty()) return trees;
    const float clearOf = std::max(design.nearest, BarrierOffset(track.width, track.road.runoff) + 2.5f);
    constexpr int cells = 4;
    for (int attempt = 0; attempt < design.count * kTriesPerTree && std::ssize(trees) < design.count;
         ++attempt) {
        const float distance = random.Between(0, path.Length());
        const float side = random.Unit() < 0.5f ? -1.0f : 1.0f;
        const float away = clearOf + std::pow(random.Unit(), 1.6f) * (design.farthest - clearOf);
        const Vec3 spot = path.Place(distance, side * away);
        const Vec2 place(spot.x, spot.z);
        if (path.Near(place).away < clearOf) continue;
        if (Fbm(place.x * 0.025f, place.y * 0.025f, 2, 0, 1.9f) < design.clearing) continue;
        if (!land.IsDry(place)) continue;
        const bool blocked = std::ranges::any_of(keepOut, [&](const ShadowCaster& thing) {
            return glm::distance(thing.foot, place) < thing.radius + 3;
        });
        if (blocked) continue;
        const int cell = random.Index(cells);
        const float scale = random.Between(0.85f, 1.15f);
        trees.push_back({{place.x, land.Height(place) - kTreeSink, place.y},
                         random.Between(design.minHeight, design.maxHeight),
                         cell,
                         FromRgb(Rgb(design.light) *
                                 Vec3(random.Between(0.85f, 1.1f) * scale, random.Between(0.9f, 1.08f), 1))});
    }
    return trees;
}

void AddTrees(engine::MeshData& mesh, std::span<const TreeSpot> trees) {
    for (const TreeSpot& tree : trees) {
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        const float half = tree.height * 0.25f;
        for (int corner = 0; corner < 4; ++corner) {
            const float across = corner % 2 == 0 ? -1.0f : 1.0f;
            const float up = corner < 2 ? 0.0f : 1.0f;
            mesh.positions.push_back(tree.foot);
            mesh.normals.push_back({across * half, up * tree.height, 0});
            mesh.uvs.push_back({static_cast<float>(tree.cell) + (across > 0 ? 1.0f : 0.0f), 1 - up});
            mesh.colors.push_back(tree.tint);
            mesh.surfaces.push_back({.gloss = 0});
        }
        mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 3, first, first + 3, first + 2});
        for (const float x : {-half, half}) {
            mesh.positions.push_back(tree.foot + Vec3(x, tree.height, x));
            mesh.normals.push_back(Vec3(0));
            mesh.uvs.push_back(Vec2(0));
            mesh.colors.push_back(tree.tint);
            mesh.surfaces.push_back({});
        }
    }
}

engine::MeshData BuildSkyline(const TrackDescription& track, const Land& land, const engine::Bounds& world,
                              engine::Random& random) {
    const SkylineDesign& city = track.skyline;
    MeshBuilder mesh;
    const Vec3 middle = world.Centre();
    const Finish wall{city.wall, {.gloss = 0, .glow = city.glow}};
    for (int i = 0; i < city.count; ++i) {
        const float angle = glm::radians(city.azimuth + random.Between(-city.spread, city.spread));
        const float radius = city.distance + random.Between(0, city.depth);
        // Azimuth from +z towards +x, as for the sun.
        const Vec2 place = Vec2(middle.x, middle.z) + Vec2(std::sin(angle), std::cos(angle)) * radius;
        const float base = land.Height(place) - 1;
        const float spread = city.maxHeight - city.minHeight;
        float height = city.minHeight + spread * std::pow(random.Unit(), 2.2f);
        Vec2 footprint(random.Between(8, 15), random.Between(8, 15));
        for (int tier = 0; tier < 2; ++tier) {
            MeshBuilder block;
            block.Box({place.x, base + height / 2, place.y}, {footprint.x * 2, height, footprint.y * 2},
                      wall);
            MeshData data = block.Take();
            for (std::size_t v = 0; v < data.positions.size(); ++v) {
                const Vec3 p = data.positions[v];
                data.uvs[v] = {(p.x + p.z) / 56, (p.y - base) / 60};
            }
            mesh.Append(data);
            footprint *= 0.6f;
            height *= 1.15f;
        }
    }
    return mesh.Take();
}

engine::Pixmap PaintWindows(const SkylineDesign& city, std::uint32_t seed) {
    constexpr int kSize = 128;
    engine::Random random(seed);
    std::vector<float> lit(kWindowCells * kWindowCells);
    for (float& value : lit) value = random.Unit();
    engine::Pixmap picture(kSize, kSize);
    const Vec3 wall(0.55f, 0.57f, 0.62f);
    const Vec3 glass(0.2f, 0.23f, 0.3f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize * kWindowCells;
            const float v = (static_cast<float>(y) + 0.5f) / kSize * kWindowCells;
            const bool isWindow = u - std::floor(u) > 0.2f && v - std::floor(v) > 0.4f;
            const float chance =
                lit[static_cast<std::size_t>(static_cast<int>(v) * kWindowCells + static_cast<int>(u))];
            Vec3 c = wall;
            if (isWindow)
                c = chance < city.litShare
                        ? Rgb(city.window) * (0.7f + 0.3f * chance / std::max(city.litShare, 0.01f))
                        : glass;
            picture.At(x, y) = engine::ToPixel(FromRgb(c));
        }
    }
    return picture;
}

}  // namespace art
