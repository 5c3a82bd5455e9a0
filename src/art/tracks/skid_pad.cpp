/*
 * Builds a round practice ground about the origin, with its floor, wall, painted circles, lamp
 * masts and evening sky. Nearly all of it is placed through one helper that turns a side number, a
 * radius and a height into a point, so the parts line up on the same 96 sides. The floor lies at
 * height 0, and the sky is a fixed 400 m away, so the pad with its masts must stay well within
 * that.
 */
#include "art/tracks/skid_pad.h"

#include <array>

#include "art/geometry/mesh_builder.h"
#include "engine/core/random.h"

namespace art {
namespace {

constexpr int kSides = 96;
constexpr float kLaneHalfWidth = 8;
// Clear of the floor at height 0, so that paint and asphalt do not flicker through each other.
constexpr float kPaintHeight = 0.012f;
constexpr float kAsphaltTile = 6;  ///< Metres.
constexpr float kSkyRadius = 400;

constexpr engine::Surface kMatte{.gloss = 0.1f};
constexpr Finish kWhitePaint{Color::FromRgba(0xE4E4E8FF), kMatte};
constexpr Finish kRedPaint{Color::FromRgba(0xD8303CFF), kMatte};
constexpr Finish kYellowPaint{Color::FromRgba(0xF0C030FF), kMatte};
constexpr Finish kSteel{Color::FromRgba(0x50545EFF), kMatte};
constexpr Finish kLamp{Color::FromRgba(0xFFF0D8FF), {.glow = 3}};

// Side 0 lies on +z, side 24 on +x, and side 96 is side 0 again. Fractions are allowed, which is
// how a dash can end partway along a side.
Vec3 Around(float side, float radius, float height) {
    const float angle = 2 * engine::kPi * side / kSides;
    return {radius * std::sin(angle), height, radius * std::cos(angle)};
}

// The fixed seed gives the same picture each time. Every pixel is drawn independently of its
// neighbours, so no seam shows where the picture repeats.
engine::Pixmap Asphalt() {
    constexpr int kSize = 256;
    engine::Random random(1);
    engine::Pixmap picture(kSize, kSize);
    for (engine::Pixel& pixel : picture.pixels) {
        const float grey = random.Between(0.27f, 0.37f);
        pixel = engine::ToPixel({grey, grey, grey * 1.05f});
    }
    return picture;
}

MeshData Ground(float radius) {
    constexpr int kRings = 12;
    MeshBuilder mesh;
    // One column more than there are sides, so the last lands on the first and closes the disc;
    // ring 0 collapses to the centre. The texture is laid by x and z, not by angle, and so keeps
    // its scale everywhere.
    mesh.Grid(kSides + 1, kRings + 1, [&](int side, int ring) {
        const Vec3 point = Around(side, radius * ring / kRings, 0);
        return Vertex{point, engine::kUp, Vec2(point.x, point.z) / kAsphaltTile, {engine::kWhite, kMatte}};
    });
    return mesh.Take();
}

MeshData Barrier(float radius) {
    // Inner foot, inner top, outer top, outer foot. Neighbouring prisms share a section, and as
    // the number of sides is even, red and white still alternate where the ring closes.
    const auto section = [&](int side) {
        return std::array{Around(side, radius, 0), Around(side, radius, 1.1f), Around(side, radius + 1, 1.1f),
                          Around(side, radius + 1, 0)};
    };
    MeshBuilder mesh;
    for (int side = 0; side < kSides; ++side) {
        mesh.Prism(section(side), section(side + 1), side % 2 == 0 ? kWhitePaint : kRedPaint);
    }
    return mesh.Take();
}

// `dashShare` is the painted part of each side: 1 gives an unbroken line, 0.5 a dash and an equal
// gap. At a radius of 40 m a side is about 2.6 m, so such a dash is 1.3 m long.
void PaintCircle(MeshBuilder& mesh, float radius, float dashShare, const Finish& paint) {
    for (float side = 0; side < kSides; ++side) {
        const std::array corners{Around(side, radius - 0.12f, kPaintHeight),
                                 Around(side, radius + 0.12f, kPaintHeight),
                                 Around(side + dashShare, radius + 0.12f, kPaintHeight),
                                 Around(side + dashShare, radius - 0.12f, kPaintHeight)};
        mesh.Polygon(corners, engine::kUp, paint);
    }
}

MeshData Scenery(float radius, float circleRadius) {
    MeshBuilder mesh;
    PaintCircle(mesh, circleRadius - kLaneHalfWidth, 1, kWhitePaint);
    PaintCircle(mesh, circleRadius, 0.5f, kYellowPaint);
    PaintCircle(mesh, circleRadius + kLaneHalfWidth, 1, kWhitePaint);
    // Twelve masts, 30 degrees apart, 2 m behind the barrier's outer face.
    for (int side = 0; side < kSides; side += 8) {
        mesh.Box(Around(side, radius + 3, 8), {0.4f, 16, 0.4f}, kSteel);
        mesh.Box(Around(side, radius + 3, 16), {2.2f, 0.7f, 2.2f}, kLamp);
    }
    return mesh.Take();
}

MeshData Sky() {
    struct Band {
        float elevation;  ///< Degrees.
        std::uint32_t color;
    };
    constexpr std::array<Band, 6> kBands{{{-20, 0xE8906CFF},
                                          {0, 0xFFB478FF},
                                          {5, 0xE8806CFF},
                                          {14, 0x94548CFF},
                                          {32, 0x443C80FF},
                                          {90, 0x1C2050FF}}};

    MeshBuilder mesh;
    // A column every fourth side, 24 strips and one column to close them. The cosine and sine of
    // the elevation serve as radius and height, so `outward` has unit length, and at 90 degrees
    // the whole row meets overhead.
    mesh.Grid(kSides / 4 + 1, kBands.size(), [&](int column, int row) {
        const float elevation = glm::radians(kBands[row].elevation);
        const Vec3 outward = Around(4 * column, std::cos(elevation), std::sin(elevation));
        return Vertex{outward * kSkyRadius, -outward, {}, {Color::FromRgba(kBands[row].color)}};
    });
    return mesh.Take();
}

}  // namespace

// The order follows the fields of `SkidPad`; four of them share a type, so a swap would still
// compile. The floor goes 1 m further than the barrier's inner face, to end under its outer one.
SkidPad BuildSkidPad(float radius, float circleRadius) {
    return {Ground(radius + 1), Asphalt(), Barrier(radius), Scenery(radius, circleRadius), Sky()};
}

}  // namespace art
