#include "art/tracks/city_blocks.h"

#include <array>

#include "art/tracks/track_kit.h"

namespace art {
namespace {

constexpr int kSize = 256;
constexpr int kCells = 16;
/// A place on the picture that is plain wall, for roofs and plant, which have no windows.
constexpr Vec2 kBlankWall{0.1f / kCells, 0.2f / kCells};

/// Four walls with windows and a flat roof, `size` being across, up and along.
void FacadeBox(MeshBuilder& mesh, Vec3 base, Vec3 size, Vec3 forward, const Finish& finish, float lift) {
    const Vec3 right = glm::cross(engine::kUp, forward);
    const std::array<Vec3, 4> sides{right, forward, -right, -forward};
    for (std::size_t f = 0; f < sides.size(); ++f) {
        const Vec3 out = sides[f];
        const Vec3 along = sides[(f + 1) % sides.size()];
        const float depth = (f % 2 == 0 ? size.x : size.z) / 2;
        const float width = (f % 2 == 0 ? size.z : size.x) / 2;
        mesh.Grid(2, 2, [&](int a, int b) {
            const float s = a == 0 ? -width : width;
            const Vec3 p = base + out * depth + along * s + engine::kUp * (b == 0 ? 0 : size.y);
            // Whole bays from each corner, so that the windows meet the edges the same way round.
            const Vec2 uv((s + width) / kFacadeRepeat.x, (lift + (b == 0 ? 0 : size.y)) / kFacadeRepeat.y);
            return Vertex{p, out, uv, finish};
        });
    }
    mesh.Grid(2, 2, [&](int a, int b) {
        const Vec3 p = base + right * (a == 0 ? -size.x : size.x) / 2.0f +
                       forward * (b == 0 ? -size.z : size.z) / 2.0f + engine::kUp * size.y;
        return Vertex{p, engine::kUp, kBlankWall, {Shade(finish.color, 0.55f), {.gloss = 0}}};
    });
}

}  // namespace

void BuildTower(MeshBuilder& facades, const TowerPlan& plan, engine::Random& random) {
    const Finish wall{plan.wall, {.gloss = 0, .glow = plan.glow}};
    const int tiers = 1 + random.Index(3);
    Vec2 footprint = plan.footprint;
    float bottom = 0;
    for (int tier = 0; tier < tiers; ++tier) {
        const bool isTop = tier == tiers - 1;
        const float rise =
            isTop ? plan.height - bottom : (plan.height - bottom) * random.Between(0.45f, 0.7f);
        FacadeBox(facades, plan.foot + engine::kUp * bottom, {footprint.x, rise, footprint.y}, plan.forward,
                  wall, bottom);
        bottom += rise;
        if (!isTop) footprint *= random.Between(0.62f, 0.82f);
    }
    const Vec3 roof = plan.foot + engine::kUp * plan.height;
    const Vec3 right = glm::cross(engine::kUp, plan.forward);
    const Finish plant{Shade(plan.wall, 0.45f), {.gloss = 0}};
    const float kind = random.Unit();
    if (kind < 0.4f) {
        // Plant rooms and a water tank.
        for (int i = 0; i < 2; ++i) {
            const Vec3 at = roof + right * (random.Between(-0.3f, 0.3f) * footprint.x) +
                            plan.forward * (random.Between(-0.3f, 0.3f) * footprint.y);
            const Vec3 size(footprint.x * random.Between(0.2f, 0.4f), random.Between(1.5f, 3.5f),
                            footprint.y * random.Between(0.2f, 0.4f));
            FacadeBox(facades, at, size, plan.forward, plant, 0);
        }
    } else if (kind < 0.75f) {
        // A lit crown under the roof's edge.
        const Finish crown{Shade(plan.wall, 1.6f), {.gloss = 0, .glow = plan.glow * 2 + 0.6f}};
        FacadeBox(facades, roof - engine::kUp * 1.2f, {footprint.x + 0.3f, 1, footprint.y + 0.3f},
                  plan.forward, crown, 0);
    } else {
        // A mast with a warning light for aircraft.
        const float mast = plan.height * random.Between(0.08f, 0.16f);
        FacadeBox(facades, roof, {0.6f, mast, 0.6f}, plan.forward, plant, 0);
        FacadeBox(facades, roof + engine::kUp * mast, {0.9f, 0.9f, 0.9f}, plan.forward,
                  {Color{1, 0.12f, 0.06f, 1}, {.gloss = 0, .glow = 6}}, 0);
    }
}

engine::Pixmap PaintWindows(const SkylineDesign& city, std::uint32_t seed) {
    engine::Random random(seed);
    // Each bay of each storey is lit or not, and lit in one of a few colours of lamp.
    std::array<float, kCells * kCells> lit{};
    std::array<Vec3, kCells * kCells> lamp{};
    for (std::size_t i = 0; i < lit.size(); ++i) {
        lit[i] = random.Unit();
        const float kind = random.Unit();
        lamp[i] = kind < 0.6f    ? Rgb(city.window)
                  : kind < 0.85f ? Vec3(0.82f, 0.9f, 1)
                                 : Vec3(1, 0.72f, 0.42f);
        lamp[i] *= random.Between(0.75f, 1);
    }
    engine::Pixmap picture(kSize, kSize);
    const Vec3 wall(0.27f, 0.27f, 0.28f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize * kCells;
            const float v = (static_cast<float>(y) + 0.5f) / kSize * kCells;
            const float across = u - std::floor(u);
            const float up = v - std::floor(v);
            const auto cell = static_cast<std::size_t>(static_cast<int>(v) * kCells + static_cast<int>(u));
            Vec3 c = wall * (0.92f + 0.08f * Fbm(u * 0.7f, v * 0.3f, 2, kCells, 4.2f));
            if (up < 0.08f) c *= 0.7f;  // The slab's edge between storeys.
            const bool isWindow = across > 0.18f && across < 0.94f && up > 0.3f && up < 0.92f;
            if (isWindow) {
                // Dark glass gives back a little sky, brighter towards its top.
                Vec3 glass = Vec3(0.06f, 0.075f, 0.11f) * (0.8f + 0.6f * (up - 0.3f));
                if (lit[cell] < city.litShare) {
                    // A blind drawn part way, or a room lit from the back.
                    const float blind = lit[cell] < city.litShare * 0.3f ? 0.55f : 0.3f;
                    glass = up > 0.92f - 0.62f * blind ? lamp[cell] * 0.55f : lamp[cell];
                }
                if (std::abs(across - 0.56f) < 0.025f) glass *= 0.45f;  // A mullion.
                c = glass;
            }
            picture.At(x, y) = engine::ToPixel(FromRgb(c));
        }
    }
    return picture;
}

}  // namespace art
