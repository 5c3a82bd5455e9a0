/*
 * Raises the scenery beside and over the road: the start gantry first, then the track's landmarks
 * in the order the description lists them. The builders work in a Site's frame, x away from the
 * road and z along it, and hand boxes to Site.Block, which adds the geometry and, for tall enough
 * pieces, columns of shadow casters. Solid shapes built without Block push a caster of their own.
 * Builders that vary their pieces draw from one shared random stream, so one more or one fewer
 * draw changes the random landmarks that come after it.
 */
#include "art/tracks/landmarks.h"

#include <array>

#include "art/tracks/city_blocks.h"
#include "art/tracks/landmark_site.h"
#include "art/tracks/road_surface.h"
#include "art/tracks/track_kit.h"
#include "art/tracks/track_layout.h"

namespace art {
namespace {

constexpr engine::Surface kMatte{.gloss = 0};
constexpr float kGantryAhead = 26;  ///< Metres past the start line.

Finish Plain(const Color& color, float glow = 0) { return {color, {.gloss = 0, .glow = glow}}; }

const Color kDark{0.05f, 0.05f, 0.06f, 1};
const Color kSteel{0.32f, 0.33f, 0.36f, 1};

// The crowd's quads cast no shadow, as Site.Quad adds no casters. The stand runs from -length / 2
// to length / 2 about the landmark's point.
void Grandstand(Site& site, const Landmark& mark, engine::Random& random) {
    const std::array crowd{Color{0.8f, 0.78f, 0.72f, 1},  Color{0.06f, 0.06f, 0.08f, 1},
                           Color{0.75f, 0.1f, 0.08f, 1},  Color{0.1f, 0.22f, 0.6f, 1},
                           Color{0.95f, 0.75f, 0.15f, 1}, Color{0.2f, 0.55f, 0.75f, 1},
                           Color{0.9f, 0.45f, 0.12f, 1},  Color{0.55f, 0.58f, 0.62f, 1}};
    // Seats in blocks of colour, as bought for a team's supporters.
    const std::array seats{Color{0.62f, 0.1f, 0.09f, 1}, Color{0.12f, 0.2f, 0.48f, 1}, mark.color};
    const float length = mark.length;
    constexpr int kBlocks = 4;
    // A tier is a row of boxes from the ground up, not a thin step: tier 0 stands at x = 1 and is
    // 0.8 m high, tier 6 at x = 6.4 and is 4.16 m high.
    for (int tier = 0; tier < 7; ++tier) {
        const float x = 1 + static_cast<float>(tier) * 0.9f;
        const float top = 0.8f + static_cast<float>(tier) * 0.56f;
        for (int block = 0; block < kBlocks; ++block) {
            const float z = (static_cast<float>(block) + 0.5f) / kBlocks * length - length / 2;
            // From the fifth tier up the colours move along by one block, so block 0 wears
            // seats[0] below and seats[1] above. The remainder wraps the fourth block round to the
            // first colour.
            const Color seat = seats[static_cast<std::size_t>((block + (tier > 3 ? 1 : 0)) % seats.size())];
            // Blocks stop 0.25 m short of their share, which leaves the gaps where the stairs go.
            // One seat block at most is a caster, which keeps the list short; the back wall casts
            // along the stand's full length.
            site.Block({x, 0, z}, {0.9f, top, length / kBlocks - 0.25f}, Plain(seat),
                       tier == 6 && block == 0);
        }
        // A place every half metre. A skipped place uses up one random number and a filled one
        // four, so changing the share of empty seats also reshuffles what is drawn afterwards.
        for (float z = -length / 2 + 0.4f; z < length / 2 - 0.4f; z += 0.5f) {
            if (random.Unit() > 0.8f) continue;
            const Finish person = Plain(crowd[static_cast<std::size_t>(random.Index(crowd.size()))]);
            const float w = random.Between(0.16f, 0.22f);
            const float h = random.Between(0.5f, 0.68f);
            // A person is one upright rectangle facing the road, 0.25 m behind the front edge of
            // the tier and standing on its top.
            site.Quad({Vec3(x - 0.2f, top, z - w), Vec3(x - 0.2f, top, z + w), Vec3(x - 0.2f, top + h, z + w),
                       Vec3(x - 0.2f, top + h, z - w)},
                      {-1, 0, 0}, person);
        }
    }
    // The stairs between the blocks.
    for (int block = 1; block < kBlocks; ++block) {
        // One sloping strip for each gap between blocks: for a stand 40 m long they lie at z =
        // -10, 0 and 10.
        const float z = static_cast<float>(block) / kBlocks * length - length / 2;
        site.Quad({Vec3(0.5f, 0.85f, z - 0.5f), Vec3(0.5f, 0.85f, z + 0.5f), Vec3(7.3f, 4.6f, z + 0.5f),
                   Vec3(7.3f, 4.6f, z - 0.5f)},
                  {-0.5f, 1, 0}, Plain(Color{0.7f, 0.7f, 0.68f, 1}));
    }
    // A parapet with the organisers' colours along the front.
    site.Block({0.45f, 0, 0}, {0.15f, 1.05f, length}, Plain(mark.accent));
    // The trim passes false for `casts`. The parapet before it casts nothing either, since Block
    // leaves out pieces under 1.5 m high.
    site.Block({0.36f, 0.62f, 0}, {0.04f, 0.16f, length}, Plain(engine::kWhite, 0.3f), false);
    // The roof's underside is at 7.9 m, exactly the height of the back wall, so a change to one
    // needs the same change to the other.
    site.Block({4, 7.9f, 0}, {8.8f, 0.25f, length + 1.6f}, Plain(Color{0.1f, 0.1f, 0.12f, 1}), false);
    site.Block({-0.35f, 7.45f, 0}, {0.16f, 0.7f, length + 1.6f}, Plain(mark.accent), false);
    site.Block({0.05f, 7.3f, 0}, {0.3f, 0.08f, length * 0.9f}, Plain(Color{1, 0.85f, 0.6f, 1}, 4), false);
    site.Block({8.2f, 0, 0}, {0.2f, 7.9f, length}, Plain(Shade(mark.color, 0.5f)));
    // Five posts, a quarter of the length apart. The extra 0.1 m lets the last one through when
    // rounding carries z slightly past the end. The length must be above zero, or z would never
    // advance.
    for (float z = -length / 2; z <= length / 2 + 0.1f; z += length / 4)
        site.Block({0.3f, 0, z}, {0.18f, 7.5f, 0.18f}, Plain(kSteel), false);
}

/// Garages open to the pit lane, lit inside, under a glazed floor of offices and a roof that overhangs.
void Pits(Site& site, const Landmark& mark) {
    const float length = mark.length;
    // `size` scales the heights of the two floors but not the depth, the length or the garage
    // openings. The openings are 2.5 m high, so they stay below the coloured band at floor - 0.5
    // only for a size of about 0.94 or more.
    const float floor = 3.2f * mark.size;
    const float upper = 2 * mark.size;
    const Color band{0.72f, 0.06f, 0.05f, 1};
    site.Block({4, 0, 0}, {8, floor, length}, Plain(mark.color));
    // The offices span x from 0.8 to 8, so their front is set back 0.8 m from the garages' front
    // at x = 0. The window pieces below are placed against that wall.
    site.Block({4.4f, floor, 0}, {7.2f, upper, length - 0.6f}, Plain(Shade(mark.color, 1.08f)));
    // A band of office windows, lit from within, with mullions every two metres.
    site.Block({0.8f, floor + 0.35f * upper, 0}, {0.06f, 0.5f * upper, length - 1.4f},
               Plain(mark.accent, mark.glow));
    // The mullions' faces stand 4 cm nearer the road than the glass; at the same depth the two
    // would flicker through each other.
    for (float z = -length / 2 + 1.7f; z < length / 2 - 1; z += 2)
        site.Block({0.76f, floor + 0.35f * upper, z}, {0.06f, 0.5f * upper, 0.14f}, Plain(kDark), false);
    // The roof reaches to x = -0.8, which is 0.8 m in front of the garages and 1.6 m in front of
    // the offices.
    site.Block({4, floor + upper, 0}, {9.6f, 0.35f, length + 1.6f}, Plain(Color{0.12f, 0.12f, 0.14f, 1}),
               false);
    site.Block({-0.75f, floor + upper - 0.1f, 0}, {0.12f, 0.45f, length + 1.6f}, Plain(band), false);
    site.Block({4, floor - 0.5f, 0}, {8.5f, 0.32f, length + 0.6f}, Plain(band), false);
    // Garages: a dark opening with a strip of light along its top, and a team's colour between them.
    const std::array teams{Color{0.1f, 0.25f, 0.7f, 1}, Color{0.85f, 0.55f, 0.08f, 1},
                           Color{0.12f, 0.5f, 0.3f, 1}, Color{0.75f, 0.12f, 0.1f, 1}};
    int bay = 0;
    // Bays are 5 m apart, the first 3 m in from the end: a 40 m building gets seven, at z = -17 to
    // 13. `bay` only picks the colour, and the fifth bay comes round to the first team again.
    for (float z = -length / 2 + 3; z < length / 2 - 2; z += 5, ++bay) {
        // No hole is cut in the wall. The opening is a dark slab 7 cm proud of it, and the light
        // and the team's panel stand another 1.5 to 2 cm out so that they are seen in front of it.
        site.Block({-0.02f, 0, z}, {0.1f, 2.5f, 3.8f}, Plain(Color{0.08f, 0.08f, 0.1f, 1}), false);
        site.Block({-0.06f, 2.2f, z}, {0.06f, 0.18f, 3.4f}, Plain(Color{1, 0.92f, 0.78f, 1}, 3), false);
        site.Block({-0.06f, 0.9f, z}, {0.05f, 0.5f, 2.4f},
                   Plain(teams[static_cast<std::size_t>(bay) % teams.size()], 0.3f), false);
        // The openings leave 1.2 m between them, from z + 1.9 to z + 3.1, and this pillar fills
        // the middle metre. It ends where the coloured band begins.
        site.Block({-0.03f, 0, z + 2.5f}, {0.08f, floor - 0.5f, 1.0f},
                   Plain(teams[static_cast<std::size_t>(bay) % teams.size()]), false);
    }
}

// Only the shaft grows with `size`; the cab, mast and lamp keep their measures and are stacked on
// its top. At size 1 the cab runs from 26 to 29.2 m, the mast to 33.2 m and the lamp to 33.8 m.
// The lit band is 0.2 m wider than the cab, so it shows on its outside.
void Tower(Site& site, const Landmark& mark) {
    const float height = 26 * mark.size;
    site.Block({0, 0, 0}, {3, height, 3}, Plain(mark.color));
    site.Block({0, height, 0}, {7, 3.2f, 7}, Plain(Shade(mark.color, 0.8f)));
    site.Block({0, height + 0.8f, 0}, {7.2f, 1.6f, 7.2f}, Plain(mark.accent, mark.glow), false);
    site.Block({0, height + 3.2f, 0}, {0.3f, 4, 0.3f}, Plain(kSteel), false);
    site.Block({0, height + 7.2f, 0}, {0.6f, 0.6f, 0.6f}, Plain(Color{1, 0.1f, 0.05f, 1}, 6), false);
}

// The legs stand at x = 0 and 12, away from the road, while the jib reaches back over it to x =
// -39.
void Crane(Site& site, const Landmark& mark) {
    const float height = 30 * mark.size;
    const Finish paint = Plain(mark.color);
    for (const float x : {0.0f, 12.0f})
        for (const float z : {-6.0f, 6.0f}) site.Block({x, 0, z}, {1.2f, height, 1.2f}, paint);
    site.Block({6, height, 0}, {14, 2, 14}, paint);
    site.Block({-14, height + 2, 0}, {50, 1.6f, 2}, paint, false);
    site.Block({14, height + 0.5f, 0}, {6, 5, 6}, Plain(mark.accent));
    // The cable is 10 m long and starts 8 m below the deck's underside, so it ends at height + 2,
    // just where the jib begins. Moving the jib means moving this too.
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
    // A container is 12 m long and a step 12.6 m, which leaves 0.6 m between stacks. The last one
    // may pass the end: with a length of 30 the steps start at -15, -2.4 and 10.2, and the third
    // stack ends at 22.2 instead of 15.
    for (float z = -mark.length / 2; z < mark.length / 2; z += 12.6f) {
        // Along finds the ground and the road's direction anew for this stack, so a long row
        // follows bends and slopes. `piece` holds references to the same mesh and casters, so what
        // it builds lands in the same lists. The 6 m are half a container, as Block centres its
        // box on z.
        Site piece = site.Along(z + 6);
        for (int row = 0; row < 2; ++row) {
            const int stack = 1 + random.Index(3);
            for (int level = 0; level < stack; ++level) {
                piece.Block({static_cast<float>(row) * 2.7f + 1.5f, static_cast<float>(level) * 2.6f, 0},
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
    // The shell goes straight to the mesh, so its points need site.At and its normals the frame's
    // axes without the origin. Steps 0 to 10 sweep half a turn from the far foot over the top to
    // the near foot, which stays 2 m from the landmark's point. At size 1 the arch is 28 m wide
    // and 11.2 m high.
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
    // The lit door is on the end that cars reach first, 0.1 m further out than the end wall so
    // that the wall does not cover it.
    site.Block({radius + 2, 0, -length / 2 - 0.1f}, {radius, radius * 0.55f, 0.3f},
               Plain(mark.accent, mark.glow), false);
    // One round caster at the middle stands for the whole shell; its radius comes from the arch
    // and not from `length`.
    site.casters.push_back(
        {Vec2(site.At({radius + 2, 0, 0}).x, site.At({radius + 2, 0, 0}).z), 0, radius * 0.8f, radius});
}

void Tanks(Site& site, const Landmark& mark) {
    for (int i = 0; i < 3; ++i) {
        // `base` is already a world position. Adding plain height to it below is right because a
        // Site's up is the world's up. Centres are 17 m apart with a radius of 7, so 3 m stay free
        // between tanks.
        const Vec3 base = site.At({9, 0, (static_cast<float>(i) - 1) * 17});
        const float height = 11 * mark.size;
        Column(site.mesh, base, 7, height, 18, Plain(mark.color));
        Column(site.mesh, base + Vec3(0, height, 0), 7.2f, 0.6f, 18, Plain(mark.accent, mark.glow));
        site.casters.push_back({{base.x, base.z}, 0, height, 7});
    }
}

/// A crag: rings of rock, knobbly and narrowing as they rise, so that its beds of stone run level round it.
/// It wears the ground's picture, wrapped round it and up its face.
void Crag(MeshBuilder& mesh, Vec3 foot, Vec2 radius, float height, const Color& stone, float seed) {
    constexpr int kAround = 16;
    constexpr int kRings = 9;
    // Rings 0 to 8 form the flank, and ring 9 has no width, so its points meet in one tip at 1.04
    // of the height, closing the top. The clamp keeps t at 1 there. The foot is sunk 1.5 m so that
    // uneven ground shows no gap beneath it.
    const auto point = [&](int i, int ring) {
        const float around = 2 * engine::kPi * static_cast<float>(i) / kAround;
        const float t = std::min(1.0f, static_cast<float>(ring) / (kRings - 1));
        const Vec2 way(std::cos(around), std::sin(around));
        // The noise is read on a circle, from the sine and cosine of the angle and not from i.
        // Columns 0 and 16 therefore get the same bumps and the rock closes without a seam, and
        // the normals may ask for columns -1 and 17.
        const float bump = Fbm(way.x * 1.6f + seed, way.y * 1.6f + t * 2.5f, 3, 0, 6.3f);
        const float narrowing = ring >= kRings ? 0 : (1 - 0.8f * std::pow(t, 1.5f)) * (1 + 0.35f * bump);
        const float rise = ring >= kRings ? 1.04f : t * (1 + 0.12f * bump);
        return foot + Vec3(way.x * radius.x, 0, way.y * radius.y) * narrowing - Vec3(0, 1.5f, 0) +
               engine::kUp * (rise * height);
    };
    // Texture coordinates are in metres before the division by kGroundRepeat. Column 16 repeats
    // the place of column 0 but carries the full girth, so the picture does not run backwards
    // across the last strip.
    const float girth = std::max(radius.x, radius.y) * 2 * engine::kPi;
    const Vec2 footprint(girth / kAround, height / (kRings - 1));
    mesh.Grid(kAround + 1, kRings + 1, [&](int i, int ring) {
        const Vec3 p = point(i, ring);
        const Vec3 across = point(i + 1, ring) - point(i - 1, ring);
        const Vec3 up = point(i, std::min(ring + 1, kRings)) - point(i, std::max(ring - 1, 0));
        Vec3 normal = engine::Direction(glm::cross(up, across));
        // The cross product may point either way, so it is compared with the direction from a
        // point on the axis, 0.4 of the height up, and turned if it looks inwards.
        if (glm::dot(normal, p - foot - engine::kUp * (height * 0.4f)) < 0) normal = -normal;
        const Vec2 uv(girth * static_cast<float>(i) / kAround, p.y - foot.y);
        return Vertex{p, normal, uv / kGroundRepeat, {RockColor(stone, p, footprint), {.gloss = 0}}};
    });
}

void Rocks(Site& site, MeshBuilder& ground, const Landmark& mark, engine::Random& random) {
    for (int i = 0; i < 5; ++i) {
        const float size = random.Between(12, 26);
        // The centre is at least one full radius away from the landmark's point, so before the
        // bumps are added the foot does not reach past it towards the road.
        const float out = size + random.Between(0, 30);
        const Vec3 centre = site.Along(random.Between(-mark.length, mark.length) / 2).At({out, 0, 0});
        const float height = 28 * mark.size * random.Between(0.6f, 1.2f);
        // The crag goes into `ground` rather than the Site's mesh, because it needs the ground's
        // picture. The seed differs for the five crags, so two of like size still get different
        // bumps.
        Crag(ground, centre, {size, size * 0.8f}, height, Shade(mark.color, random.Between(0.8f, 1.1f)),
             static_cast<float>(i) * 3.7f);
        site.casters.push_back({{centre.x, centre.z}, 0, height, size * 0.8f});
    }
}

void Board(Site& site, const Landmark& mark) {
    // Boards wider than 16 m are cut to 16. The panel spans 3.5 to 7 times `size` in height, and
    // the posts end at 6 times, inside it.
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
        // The taper comes in steps: the six bands have radii 3.2, 3.0, 2.8, 2.6, 2.4 and 2.2, the
        // last matching the lantern above.
        const float t = static_cast<float>(band) / kBands;
        Column(site.mesh, base + Vec3(0, t * height, 0), std::lerp(3.2f, 2, t), height / kBands, 14,
               Plain(band % 2 == 0 ? mark.color : mark.accent));
    }
    // The added 2 keeps the lantern lit even when the landmark's own glow is zero.
    Column(site.mesh, base + Vec3(0, height, 0), 2.2f, 2.4f, 10,
           Plain(Color{1, 0.9f, 0.6f, 1}, mark.glow + 2));
    Column(site.mesh, base + Vec3(0, height + 2.4f, 0), 2.6f, 0.8f, 10, Plain(kDark));
    site.casters.push_back({{base.x, base.z}, 0, height, 3});
}

void Houses(Site& site, const Landmark& mark, engine::Random& random) {
    // Houses are at most 9 m along the road and at least 11 m apart, so on a straight road 2 m or
    // more remain between neighbours.
    for (float z = -mark.length / 2; z < mark.length / 2; z += random.Between(11, 16)) {
        const float x = 4 + random.Between(0, 8);
        const Vec3 size(random.Between(6, 9), random.Between(3, 6) * mark.size, random.Between(6, 9));
        Site piece = site.Along(z);
        piece.Block({x, 0, 0}, size, Plain(Shade(mark.color, random.Between(0.8f, 1.15f))));
        // The middle of the wall's top. The two slopes rise from 0.4 m outside the walls to a
        // shared ridge 2.5 m above this point.
        const Vec3 eave = Vec3(x, size.y, 0);
        const Finish roof = Plain(mark.accent);
        piece.Quad(
            {eave + Vec3(-size.x / 2 - 0.4f, 0, -size.z / 2), eave + Vec3(-size.x / 2 - 0.4f, 0, size.z / 2),
             eave + Vec3(0, 2.5f, size.z / 2), eave + Vec3(0, 2.5f, -size.z / 2)},
            {-1, 1, 0}, roof);
        piece.Quad(
            {eave + Vec3(size.x / 2 + 0.4f, 0, -size.z / 2), eave + Vec3(size.x / 2 + 0.4f, 0, size.z / 2),
             eave + Vec3(0, 2.5f, size.z / 2), eave + Vec3(0, 2.5f, -size.z / 2)},
            {1, 1, 0}, roof);
        if (mark.glow > 0)
            piece.Block({x - size.x / 2 - 0.02f, 1, 0}, {0.05f, 1.2f, 1.4f},
                        Plain(Color{1, 0.8f, 0.45f, 1}, mark.glow), false);
    }
}

/// A street's office blocks shoulder to shoulder, of many heights and shades of `color`.
void Towers(Site& site, MeshBuilder& facades, const Landmark& mark, engine::Random& random) {
    // z moves on at the end of the body, by the block's own frontage and a gap of 1 to 4 m,
    // because the frontage is only known once drawn.
    for (float z = -mark.length / 2; z < mark.length / 2;) {
        const float along = random.Between(12, 22);
        const float across = random.Between(12, 20);
        const Vec3 tint(random.Between(0.8f, 1.2f), random.Between(0.85f, 1.1f), random.Between(0.8f, 1.2f));
        Site piece = site.Along(z + along / 2);
        // `along` is the frontage and `across` the depth. Half the depth puts the front wall on
        // the building line, and the random part sets it back by up to 3 m.
        const TowerPlan plan{.foot = piece.At({across / 2 + random.Between(0, 3), 0, 0}),
                             .forward = piece.forward,
                             .footprint = {across, along},
                             .height = 14 * mark.size * random.Between(0.6f, 1.6f),
                             .wall = FromRgb(Rgb(mark.color) * tint),
                             .glow = mark.glow};
        BuildTower(facades, plan, random);
        const Vec3 middle = piece.At({across / 2, 0, 0});
        site.casters.push_back({{middle.x, middle.z}, 0, plan.height, std::min(across, along) / 2});
        z += along + random.Between(1, 4);
    }
}

/// Pillars either side of the road and a beam over it, at distance `at`.
void Arch(Site& site, float reach, float height, const Finish& pillar, const Finish& beam,
          const Finish& light) {
    // Here the Site's origin is the middle of the road, so `reach` counts to both sides. The light
    // hangs below the beam on the side that meets the cars; at size 1 it leaves 7.1 m clear.
    for (const float x : {-reach, reach}) site.Block({x, 0, 0}, {0.6f, height, 0.6f}, pillar);
    site.Block({0, height - 1.7f, 0}, {2 * reach + 0.6f, 1.7f, 0.6f}, beam, false);
    site.Block({0, height - 1.9f, -0.32f}, {2 * reach - 1, 0.2f, 0.06f}, light, false);
}

/// Chequered panels and a row of lit lamps on a beam over the road, on two slim posts.
void Gantry(Site& site, const TrackDescription& track, float reach) {
    constexpr float kHeight = 8.4f;
    constexpr float kBeam = 1.26f;  ///< Three rows of squares.
    constexpr float kSquare = kBeam / 3;
    const Finish post = Plain(Color{0.16f, 0.17f, 0.2f, 1});
    for (const float x : {-reach, reach}) {
        site.Block({x, 0, 0}, {0.32f, kHeight, 0.32f}, post);
        site.Block({x, 0, 0}, {0.8f, 0.5f, 0.8f}, Plain(kSteel), false);
    }
    const float low = kHeight - kBeam;
    site.Block({0, low - 0.06f, 0}, {2 * reach + 0.5f, kBeam + 0.12f, 0.5f},
               Plain(Color{0.03f, 0.03f, 0.04f, 1}), false);
    site.Block({0, low - 0.2f, -0.1f}, {2 * reach - 0.6f, 0.1f, 0.1f}, Plain(track.road.kerb, 2), false);
    // Squares on both faces, with the lamps' panel left dark in the middle.
    const Finish white = Plain(Color{0.92f, 0.92f, 0.9f, 1}, 0.25f);
    // Counting from -across up to across keeps the pattern even about the middle: a reach of 10
    // gives 23 squares on either side.
    const int across = static_cast<int>(reach / kSquare);
    for (const float face : {-0.26f, 0.26f}) {
        for (int j = -across; j < across; ++j) {
            for (int b = 0; b < 3; ++b) {
                // Only the white squares are built; the dark beam behind serves as the others.
                // Comparing with zero works for negative j as well, where the remainder may be -1.
                // The second test leaves out j from -7 to 6, a gap of 5.88 m for the lamps.
                if ((j + b) % 2 == 0 || std::abs(static_cast<float>(j) + 0.5f) < 7) continue;
                const float x = static_cast<float>(j) * kSquare;
                const float y = low + static_cast<float>(b) * kSquare;
                const float x1 = x + kSquare;
                // `face` gives the depth, 1 cm off the beam, and by its sign also the way the
                // square looks.
                site.Quad({Vec3(x, y, face), Vec3(x1, y, face), Vec3(x1, y + kSquare, face),
                           Vec3(x, y + kSquare, face)},
                          {0, 0, face}, white);
            }
        }
    }
    const Finish lamp = Plain(Color{0.25f, 1, 0.7f, 1}, 5);
    // Lamps exist only on the -z face, the one seen from the grid. A lamp sits 0.09 m inside the
    // edges of its dark housing and 4 cm in front of it.
    for (int j = -2; j <= 2; ++j) {
        const float x = static_cast<float>(j) * 0.78f;
        site.Block({x, low + 0.3f, -0.27f}, {0.62f, 0.62f, 0.06f}, Plain(Color{0.01f, 0.01f, 0.012f, 1}),
                   false);
        site.Block({x, low + 0.39f, -0.31f}, {0.44f, 0.44f, 0.06f}, lamp, false);
    }
}

}  // namespace

void BuildLandmarks(const PropsAt& props, const PropsAt& ground, MeshBuilder& facades, const TrackPath& path,
                    const Land& land, const TrackDescription& track, std::vector<ShadowCaster>& casters,
                    engine::Random& random) {
    const float barrier = BarrierOffset(track.width, track.road.runoff);
    {
        // A little past the line, so that the whole of it is in sight from the grid.
        const TrackPath::Point start = path.At(kGantryAhead);
        // The same distance must choose the mesh and the place. Flattening the forward direction
        // keeps the posts upright where the road slopes. This Site has no Roadside, so its origin
        // stays at the road's height instead of going down to the land.
        Site site(props(kGantryAhead), casters, start.position,
                  engine::Direction(start.forward * Vec3(1, 0, 1)), start.right);
        Gantry(site, track, barrier + 1.2f);
    }
    for (const Landmark& mark : track.landmarks) {
        // Adding a lap first brings places before the line into range: on a lap of 4000 m, -50
        // becomes 3950 and 4050 becomes 50. It copes with no more than one lap below zero.
        const float at = std::fmod(mark.at + path.Length(), path.Length());
        const TrackPath::Point point = path.At(at);
        const Vec3 forward = engine::Direction(point.forward * Vec3(1, 0, 1));
        // An arch spans the road, so it is centred on the path, and the landmark's side and offset
        // play no part.
        if (mark.kind == LandmarkKind::Arch) {
            Site site(props(at), casters, point.position, forward, point.right);
            Arch(site, barrier + 1.2f, 9 * mark.size, Plain(mark.color), Plain(mark.color),
                 Plain(mark.accent, mark.glow + 1));
            continue;
        }
        // Stands 2 m beyond the barrier plus the landmark's own offset. Stand then takes the lower
        // of road and land and sinks the origin 0.3 m, so bases do not hover.
        Site site(props(at), casters, Roadside{&path, &land, at, mark.side, barrier + 2 + mark.offset});
        switch (mark.kind) {
            case LandmarkKind::Grandstand: Grandstand(site, mark, random); break;
            case LandmarkKind::Pits: Pits(site, mark); break;
            case LandmarkKind::Tower: Tower(site, mark); break;
            case LandmarkKind::Crane: Crane(site, mark); break;
            case LandmarkKind::Containers: Containers(site, mark, random); break;
            case LandmarkKind::Hangar: Hangar(site, mark); break;
            case LandmarkKind::Tanks: Tanks(site, mark); break;
            case LandmarkKind::Rocks: Rocks(site, ground(at), mark, random); break;
            case LandmarkKind::Billboard: Board(site, mark); break;
            case LandmarkKind::Lighthouse: Lighthouse(site, mark); break;
            case LandmarkKind::Houses: Houses(site, mark, random); break;
            case LandmarkKind::Towers: Towers(site, facades, mark, random); break;
            case LandmarkKind::Arch: break;
        }
    }
}

}  // namespace art
