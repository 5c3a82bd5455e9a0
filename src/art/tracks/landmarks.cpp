#include "art/tracks/landmarks.h"

#include <array>

#include "art/tracks/track_kit.h"
#include "art/tracks/track_layout.h"

namespace art {
namespace {

constexpr engine::Surface kMatte{.gloss = 0};

/// Builds in a landmark's own frame: x away from the road, y up, z along the road.
class Site {
public:
    Site(MeshBuilder& mesh, std::vector<ShadowCaster>& casters, Vec3 origin, Vec3 forward, Vec3 outward)
        : mesh(mesh), casters(casters), origin(origin), forward(forward), outward(outward) {}

    Vec3 At(Vec3 local) const {
        return origin + outward * local.x + engine::kUp * local.y + forward * local.z;
    }

    /// A box standing on `base`, with `size` across (x), up and along (z).
    void Block(Vec3 base, Vec3 size, const Finish& finish, bool casts = true) {
        OrientedBox(mesh, At(base + Vec3(0, size.y / 2, 0)), {size.x, size.y, size.z}, forward, finish);
        if (!casts || size.y < 1.5f) return;
        // A row of columns along its longer side.
        const bool isLong = size.z >= size.x;
        const float length = isLong ? size.z : size.x;
        const float radius = (isLong ? size.x : size.z) / 2 + 0.3f;
        const int count = std::max(1, static_cast<int>(length / (2 * radius)));
        for (int i = 0; i < count; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f;
            const Vec3 p = At(base + (isLong ? Vec3(0, 0, t * length) : Vec3(t * length, 0, 0)));
            casters.push_back({{p.x, p.z}, base.y, base.y + size.y, radius});
        }
    }

    void Quad(std::array<Vec3, 4> local, Vec3 facing, const Finish& finish) {
        const std::array corners{At(local[0]), At(local[1]), At(local[2]), At(local[3])};
        mesh.Polygon(corners, outward * facing.x + engine::kUp * facing.y + forward * facing.z, finish);
    }

    MeshBuilder& mesh;
    std::vector<ShadowCaster>& casters;
    Vec3 origin;
    Vec3 forward;
    Vec3 outward;
};

Finish Plain(const Color& color, float glow = 0) { return {color, {.gloss = 0, .glow = glow}}; }

const Color kDark{0.05f, 0.05f, 0.06f, 1};
const Color kSteel{0.32f, 0.33f, 0.36f, 1};

void Grandstand(Site& site, const Landmark& mark, engine::Random& random) {
    const std::array crowd{Color{0.5f, 0.5f, 0.5f, 1},    Color{0.03f, 0.03f, 0.04f, 1},
                           Color{0.45f, 0.05f, 0.04f, 1}, Color{0.05f, 0.1f, 0.3f, 1},
                           Color{0.12f, 0.12f, 0.14f, 1}, Color{0.55f, 0.35f, 0.06f, 1},
                           Color{0.75f, 0.7f, 0.6f, 1}};
    const float length = mark.length;
    for (int tier = 0; tier < 7; ++tier) {
        const float x = 1 + static_cast<float>(tier) * 0.9f;
        const float top = 0.8f + static_cast<float>(tier) * 0.56f;
        site.Block({x, 0, 0}, {0.9f, top, length}, Plain(mark.color), tier == 6);
        for (float z = -length / 2 + 0.4f; z < length / 2 - 0.4f; z += 0.66f) {
            if (random.Unit() > 0.75f) continue;
            const Finish person = Plain(crowd[static_cast<std::size_t>(random.Index(crowd.size()))]);
            site.Quad({Vec3(x - 0.2f, top, z - 0.19f), Vec3(x - 0.2f, top, z + 0.19f),
                       Vec3(x - 0.2f, top + 0.62f, z + 0.19f), Vec3(x - 0.2f, top + 0.62f, z - 0.19f)},
                      {-1, 0, 0}, person);
        }
    }
    site.Block({4, 7.9f, 0}, {8.5f, 0.2f, length + 1}, Plain(Shade(mark.color, 0.4f)), false);
    site.Block({0, 7.6f, 0}, {0.12f, 0.5f, length + 1}, Plain(mark.accent), false);
    site.Block({0.2f, 7.45f, 0}, {0.3f, 0.08f, length * 0.9f}, Plain(Color{1, 0.85f, 0.6f, 1}, 4), false);
    site.Block({8.2f, 0, 0}, {0.2f, 7.9f, length}, Plain(kDark));
    for (float z = -length / 2; z <= length / 2; z += length / 4)
        site.Block({0.1f, 0, z}, {0.16f, 7.6f, 0.16f}, Plain(kSteel), false);
}

void Pits(Site& site, const Landmark& mark) {
    const float length = mark.length;
    site.Block({4, 0, 0}, {8, 3.2f * mark.size, length}, Plain(mark.color));
    site.Block({4, 3.2f * mark.size, 0}, {7.6f, 2 * mark.size, length - 0.6f}, Plain(mark.accent, mark.glow));
    site.Block({4, 5.2f * mark.size, 0}, {9.4f, 0.3f, length + 1.6f}, Plain(Shade(mark.color, 0.7f)), false);
    site.Block({4, 2.6f * mark.size, 0}, {8.6f, 0.3f, length + 0.8f}, Plain(Color{0.7f, 0.05f, 0.04f, 1}),
               false);
    for (float z = -length / 2 + 3; z < length / 2 - 2; z += 5)
        site.Block({-0.02f, 0, z}, {0.1f, 2.4f, 3.6f}, Plain(kDark), false);
}

void Tower(Site& site, const Landmark& mark) {
    const float height = 26 * mark.size;
    site.Block({0, 0, 0}, {3, height, 3}, Plain(mark.color));
    site.Block({0, height, 0}, {7, 3.2f, 7}, Plain(Shade(mark.color, 0.8f)));
    site.Block({0, height + 0.8f, 0}, {7.2f, 1.6f, 7.2f}, Plain(mark.accent, mark.glow), false);
    site.Block({0, height + 3.2f, 0}, {0.3f, 4, 0.3f}, Plain(kSteel), false);
    site.Block({0, height + 7.2f, 0}, {0.6f, 0.6f, 0.6f}, Plain(Color{1, 0.1f, 0.05f, 1}, 6), false);
}

void Crane(Site& site, const Landmark& mark) {
    const float height = 30 * mark.size;
    const Finish paint = Plain(mark.color);
    for (const float x : {0.0f, 12.0f})
        for (const float z : {-6.0f, 6.0f}) site.Block({x, 0, z}, {1.2f, height, 1.2f}, paint);
    site.Block({6, height, 0}, {14, 2, 14}, paint);
    site.Block({-14, height + 2, 0}, {50, 1.6f, 2}, paint, false);
    site.Block({14, height + 0.5f, 0}, {6, 5, 6}, Plain(mark.accent));
    site.Block({-30, height - 8, 0}, {0.1f, 10, 0.1f}, Plain(kDark), false);
    site.Block({6, height + 2, 0}, {3, 8, 3}, Plain(mark.accent, mark.glow), false);
}

void Containers(Site& site, const Landmark& mark, engine::Random& random) {
    const std::array colors{mark.color,
                            mark.accent,
                            Color{0.6f, 0.6f, 0.62f, 1},
                            Color{0.12f, 0.3f, 0.55f, 1},
                            Color{0.7f, 0.35f, 0.08f, 1},
                            Color{0.15f, 0.4f, 0.2f, 1}};
    for (float z = -mark.length / 2; z < mark.length / 2; z += 12.6f) {
        for (int row = 0; row < 2; ++row) {
            const int stack = 1 + random.Index(3);
            for (int level = 0; level < stack; ++level) {
                site.Block({static_cast<float>(row) * 2.7f + 1.5f, static_cast<float>(level) * 2.6f, z + 6},
                           {2.4f, 2.55f, 12},
                           Plain(colors[static_cast<std::size_t>(random.Index(colors.size()))]));
            }
        }
    }
}

void Hangar(Site& site, const Landmark& mark) {
    const float radius = 14 * mark.size;
    const float length = mark.length;
    constexpr int kSegments = 10;
    site.mesh.Grid(kSegments + 1, 2, [&](int i, int k) {
        const float angle = engine::kPi * static_cast<float>(i) / kSegments;
        const Vec3 local(radius + 2 + std::cos(angle) * radius, std::sin(angle) * radius * 0.8f,
                         (k == 0 ? -0.5f : 0.5f) * length);
        const Vec3 normal = site.outward * std::cos(angle) + engine::kUp * std::sin(angle);
        return Vertex{site.At(local), normal, {}, Plain(mark.color)};
    });
    for (float z : {-length / 2, length / 2}) {
        site.Block({radius + 2, 0, z}, {2 * radius, radius * 0.7f, 0.3f}, Plain(Shade(mark.color, 0.55f)),
                   false);
    }
    site.Block({radius + 2, 0, -length / 2 - 0.1f}, {radius, radius * 0.55f, 0.3f},
               Plain(mark.accent, mark.glow), false);
    site.casters.push_back(
        {Vec2(site.At({radius + 2, 0, 0}).x, site.At({radius + 2, 0, 0}).z), 0, radius * 0.8f, radius});
}

void Tanks(Site& site, const Landmark& mark) {
    for (int i = 0; i < 3; ++i) {
        const Vec3 base = site.At({9, 0, (static_cast<float>(i) - 1) * 17});
        const float height = 11 * mark.size;
        Column(site.mesh, base, 7, height, 18, Plain(mark.color));
        Column(site.mesh, base + Vec3(0, height, 0), 7.2f, 0.6f, 18, Plain(mark.accent, mark.glow));
        site.casters.push_back({{base.x, base.z}, 0, height, 7});
    }
}

void Rocks(Site& site, const Landmark& mark, engine::Random& random) {
    for (int i = 0; i < 5; ++i) {
        const float size = random.Between(12, 26);
        const Vec3 centre =
            site.At({size + random.Between(0, 30), 0, random.Between(-mark.length, mark.length) / 2});
        const float height = 28 * mark.size * random.Between(0.6f, 1.2f);
        site.mesh.Blob(centre, {size * 2, height * 2, size * 1.6f}, 0.35f,
                       Plain(Shade(mark.color, random.Between(0.8f, 1.1f))), 12);
        site.casters.push_back({{centre.x, centre.z}, 0, height, size * 0.8f});
    }
}

void Board(Site& site, const Landmark& mark) {
    const float width = std::min(mark.length, 16.0f);
    for (const float z : {-width / 3, width / 3})
        site.Block({1, 0, z}, {0.3f, 6 * mark.size, 0.3f}, Plain(kSteel), false);
    site.Block({1, 3.5f * mark.size, 0}, {0.3f, 3.5f * mark.size, width}, Plain(mark.color, mark.glow));
    site.Block({0.8f, 4.4f * mark.size, 0}, {0.1f, 0.9f * mark.size, width * 0.7f},
               Plain(mark.accent, mark.glow));
}

void Lighthouse(Site& site, const Landmark& mark) {
    constexpr int kBands = 6;
    const float height = 28 * mark.size;
    const Vec3 base = site.At({8, 0, 0});
    for (int band = 0; band < kBands; ++band) {
        const float t = static_cast<float>(band) / kBands;
        Column(site.mesh, base + Vec3(0, t * height, 0), std::lerp(3.2f, 2, t), height / kBands, 14,
               Plain(band % 2 == 0 ? mark.color : mark.accent));
    }
    Column(site.mesh, base + Vec3(0, height, 0), 2.2f, 2.4f, 10,
           Plain(Color{1, 0.9f, 0.6f, 1}, mark.glow + 2));
    Column(site.mesh, base + Vec3(0, height + 2.4f, 0), 2.6f, 0.8f, 10, Plain(kDark));
    site.casters.push_back({{base.x, base.z}, 0, height, 3});
}

void Houses(Site& site, const Landmark& mark, engine::Random& random) {
    for (float z = -mark.length / 2; z < mark.length / 2; z += random.Between(11, 16)) {
        const float x = 4 + random.Between(0, 8);
        const Vec3 size(random.Between(6, 9), random.Between(3, 6) * mark.size, random.Between(6, 9));
        site.Block({x, 0, z}, size, Plain(Shade(mark.color, random.Between(0.8f, 1.15f))));
        const Vec3 eave = Vec3(x, size.y, z);
        const Finish roof = Plain(mark.accent);
        site.Quad(
            {eave + Vec3(-size.x / 2 - 0.4f, 0, -size.z / 2), eave + Vec3(-size.x / 2 - 0.4f, 0, size.z / 2),
             eave + Vec3(0, 2.5f, size.z / 2), eave + Vec3(0, 2.5f, -size.z / 2)},
            {-1, 1, 0}, roof);
        site.Quad(
            {eave + Vec3(size.x / 2 + 0.4f, 0, -size.z / 2), eave + Vec3(size.x / 2 + 0.4f, 0, size.z / 2),
             eave + Vec3(0, 2.5f, size.z / 2), eave + Vec3(0, 2.5f, -size.z / 2)},
            {1, 1, 0}, roof);
        if (mark.glow > 0)
            site.Block({x - size.x / 2 - 0.02f, 1, z}, {0.05f, 1.2f, 1.4f},
                       Plain(Color{1, 0.8f, 0.45f, 1}, mark.glow), false);
    }
}

/// Pillars either side of the road and a beam over it, at distance `at`.
void Arch(Site& site, float reach, float height, const Finish& pillar, const Finish& beam,
          const Finish& light) {
    for (const float x : {-reach, reach}) site.Block({x, 0, 0}, {0.6f, height, 0.6f}, pillar);
    site.Block({0, height - 1.7f, 0}, {2 * reach + 0.6f, 1.7f, 0.6f}, beam, false);
    site.Block({0, height - 1.9f, -0.32f}, {2 * reach - 1, 0.2f, 0.06f}, light, false);
}

void Gantry(Site& site, const TrackDescription& track, float reach) {
    Arch(site, reach, 8.4f, Plain(kSteel), Plain(Color{0.02f, 0.025f, 0.05f, 1}), Plain(track.road.kerb, 3));
    for (int j = -13; j <= 13; ++j) {
        for (int b = 0; b < 3; ++b) {
            if ((j + b) % 2 == 0 || std::abs(j) < 5) continue;
            const float x = static_cast<float>(j) * 0.42f;
            const float y = 6.85f + static_cast<float>(b) * 0.42f;
            site.Quad({Vec3(x - 0.21f, y, -0.31f), Vec3(x + 0.21f, y, -0.31f),
                       Vec3(x + 0.21f, y + 0.42f, -0.31f), Vec3(x - 0.21f, y + 0.42f, -0.31f)},
                      {0, 0, -1}, Plain(Color{0.85f, 0.85f, 0.85f, 1}, 0.3f));
        }
    }
    for (int j = -2; j <= 2; ++j)
        site.Block({static_cast<float>(j) * 1.2f, 7.2f, -0.35f}, {0.5f, 0.5f, 0.1f},
                   Plain(Color{0.1f, 1, 0.45f, 1}, 3), false);
}

}  // namespace

void BuildLandmarks(const PropsAt& props, const TrackPath& path, const Land& land,
                    const TrackDescription& track, std::vector<ShadowCaster>& casters,
                    engine::Random& random) {
    const float barrier = BarrierOffset(track.width, track.road.runoff);
    {
        const TrackPath::Point start = path.At(0);
        Site site(props(0), casters, start.position, engine::Direction(start.forward * Vec3(1, 0, 1)),
                  start.right);
        Gantry(site, track, barrier + 1.2f);
    }
    for (const Landmark& mark : track.landmarks) {
        const float at = std::fmod(mark.at + path.Length(), path.Length());
        const TrackPath::Point point = path.At(at);
        const Vec3 forward = engine::Direction(point.forward * Vec3(1, 0, 1));
        if (mark.kind == LandmarkKind::Arch) {
            Site site(props(at), casters, point.position, forward, point.right);
            Arch(site, barrier + 1.2f, 9 * mark.size, Plain(mark.color), Plain(mark.color),
                 Plain(mark.accent, mark.glow + 1));
            continue;
        }
        const Vec3 edge = path.Place(at, mark.side * (barrier + 2 + mark.offset));
        const Vec3 origin(edge.x, std::min(edge.y, land.Height({edge.x, edge.z})) - 0.3f, edge.z);
        Site site(props(at), casters, origin, forward, point.right * mark.side);
        switch (mark.kind) {
            case LandmarkKind::Grandstand: Grandstand(site, mark, random); break;
            case LandmarkKind::Pits: Pits(site, mark); break;
            case LandmarkKind::Tower: Tower(site, mark); break;
            case LandmarkKind::Crane: Crane(site, mark); break;
            case LandmarkKind::Containers: Containers(site, mark, random); break;
            case LandmarkKind::Hangar: Hangar(site, mark); break;
            case LandmarkKind::Tanks: Tanks(site, mark); break;
            case LandmarkKind::Rocks: Rocks(site, mark, random); break;
            case LandmarkKind::Billboard: Board(site, mark); break;
            case LandmarkKind::Lighthouse: Lighthouse(site, mark); break;
            case LandmarkKind::Houses: Houses(site, mark, random); break;
            case LandmarkKind::Arch: break;
        }
    }
}

}  // namespace art
