/*
 * Generates the points, triangles, texture coordinates and normals of wheel parts made of rings
 * around the x axis. Vertices lie ring after ring, and each ring from `CirclePoints` ends with a
 * copy of its first point. The other functions get only the flat list and a ring count, and find
 * the ring size by division, so that count must match the one the vertices were made with.
 */
#include "game/race/wheels/rings.h"

#include <array>

#include "engine/core/log.h"
#include "game/race/wheels/wheel_parameters.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

/// Degrees from +x towards the outside, for each ring of a rim.
constexpr std::array<float, 9> kRimNormalAngles{90, 45, 135, 225, 315, 45, 135, 90, 90};

// Where a tyre's shoulders lie in v.
constexpr float kOuterShoulderV = 0.17f;
constexpr float kInnerShoulderV = 0.66f;
constexpr float kShoulderSpanV = 0.15f;

int RingSize(Points vertices, int rings) { return static_cast<int>(vertices.size()) / rings; }

/// `valueAt(ring, turn)` for every vertex, where `turn` goes from 0 to 1 round the ring.
template <class T, class ValueAt>
std::vector<T> ForEachVertex(Points vertices, int rings, const ValueAt& valueAt) {
    // Vertices left over when the count does not divide evenly by `rings` keep the default value.
    std::vector<T> values(vertices.size());
    const int size = RingSize(vertices, rings);
    auto next = values.begin();
    for (int ring = 0; ring < rings; ++ring) {
        // Divides by `size - 1` so that the repeated last point gets a turn of 1, not 0: five
        // points give 0, 0.25, 0.5, 0.75 and 1. The `max` covers a ring of one point.
        for (int i = 0; i < size; ++i) *next++ = valueAt(ring, Fraction(i, std::max(size - 1, 1)));
    }
    return values;
}

// 0 degrees points along +x, 90 straight out from the axle, 180 along -x, and angles beyond that
// lean in towards the axle.
Vec3 RingNormal(float degreesFromAxle, float turn) {
    const Vec2 tilt = UnitCircle(degreesFromAxle);
    return {tilt.x, tilt.y * UnitCircle(360 * turn)};
}

// The first and last rings take the edges of the texture, and those between are split into two
// shoulders. With 8 rings, v runs 0, 0.245, 0.32, 0.395, 0.66, 0.735, 0.81, 1.
float TireV(int ring, int rings) {
    if (ring == 0) return 0;
    if (ring == rings - 1) return 1;
    const int shoulderRings = (rings - 2) / 2;
    const int steps = std::max(shoulderRings - 1, 1);
    if (ring <= shoulderRings) return kOuterShoulderV + kShoulderSpanV * Fraction(ring, steps);
    return kInnerShoulderV + kShoulderSpanV * Fraction(ring - shoulderRings - 1, steps);
}

}  // namespace

std::vector<Vec3> CirclePoints(float radius, float offset, int segments) {
    segments = std::clamp(segments, 1, kMaxRingSegments);
    std::vector<Vec3> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i < segments; ++i) {
        const Vec3& point = points.emplace_back(offset, radius * UnitCircle(360 * Fraction(i, segments)));
        if (point == Vec3(0)) engine::LogInfo("wheel ring point at ({}, {}, {})", point.x, point.y, point.z);
    }
    // An exact copy, so the ring closes without a rounding gap while the seam has a vertex of its
    // own for the far edge of the texture. The result holds one point more than the clamped
    // segment count.
    points.push_back(points.front());
    return points;
}

std::vector<Vec3> TurnProfile(std::span<const ProfileRing> profile, int segments) {
    std::vector<Vec3> vertices;
    for (const auto& [radius, offset] : profile) {
        const std::vector<Vec3> ring = CirclePoints(radius, offset, segments);
        vertices.insert(vertices.end(), ring.begin(), ring.end());
    }
    return vertices;
}

std::vector<Vec3> QuaterCirclePoints(float radius, Vec2 corner, int count, bool isRight) {
    count = std::clamp(count, 1, kMaxRingSegments);
    // The arc's centre is `corner - toCorner`. With corner (10, 10), radius 2, a count of 2 and
    // `isRight`, the points are (8, 10) and about (9.41, 9.41); the end at (10, 8) is left out.
    const Vec2 toCorner{isRight ? radius : -radius, radius};
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const Vec2 arc = UnitCircle(90 * Fraction(i, count));
        points.emplace_back(corner - toCorner + toCorner * Vec2(arc.y, arc.x), 0);
    }
    return points;
}

std::vector<std::uint32_t> CylinderTriangles(Points vertices, int rings) {
    const int size = RingSize(vertices, rings);
    std::vector<std::uint32_t> indices;
    indices.reserve(6 * vertices.size());
    for (int ring = 0; ring + 1 < rings; ++ring) {
        // Stops one short of the ring's end, as the last vertex repeats the first and no wrap is
        // needed. With rings of 5, the first quad is 0, 5, 1 and 5, 6, 1. Reversing the order of
        // the rings would turn the faces round.
        for (int i = 0; i + 1 < size; ++i) {
            const auto a = static_cast<std::uint32_t>(size * ring + i);
            const auto b = a + static_cast<std::uint32_t>(size);
            indices.insert(indices.end(), {a, b, a + 1, b, b + 1, a + 1});
        }
    }
    return indices;
}

std::vector<Vec2> CylinderUVs(Points vertices, int rings) {
    return ForEachVertex<Vec2>(vertices, rings,
                               [&](int ring, float turn) { return Vec2(turn, Fraction(ring, rings - 1)); });
}

std::vector<Vec2> TireUVsFix(Points vertices, int rings) {
    return ForEachVertex<Vec2>(vertices, rings,
                               [&](int ring, float turn) { return Vec2(turn, TireV(ring, rings)); });
}

std::vector<Vec3> FixCenterNormals(Points vertices, int rings) {
    return ForEachVertex<Vec3>(vertices, rings, [&](int ring, float turn) {
        // Sweeps from +x over the outside to -x: three rings get 0, 90 and 180 degrees. At least
        // two rings are needed, as `rings - 1` is the divisor.
        return RingNormal(180 * Fraction(ring, rings - 1), turn);
    });
}

std::vector<Vec3> FixRimNormals(Points vertices) {
    // The ring count comes from the angle table, so the vertices must form exactly as many rings
    // as it has entries, in the same order.
    return ForEachVertex<Vec3>(vertices, kRimNormalAngles.size(),
                               [](int ring, float turn) { return RingNormal(kRimNormalAngles[ring], turn); });
}

std::vector<Vec3> FlatNormals(Points vertices, Vec3 direction) {
    std::vector<Vec3> normals(vertices.size(), direction);
    return normals;
}

}  // namespace game
