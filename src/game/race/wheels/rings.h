#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

// Surfaces turned about the x axis. Their vertices are `rings` whole rings, one after the other, and each
// ring ends with a copy of its first point.
namespace game {

using Points = std::span<const engine::Vec3>;

/// One point of a cross-section.
struct ProfileRing {
    float radius = 0;
    float offset = 0;  ///< Along the axle.
};

/// `segments` + 1 points, starting at +y and turning towards +z. One that falls on the origin is logged.
std::vector<engine::Vec3> CirclePoints(float radius, float offset, int segments);
/// A ring for each point of the profile.
std::vector<engine::Vec3> TurnProfile(std::span<const ProfileRing> profile, int segments);

/// Rounds off the upper right or upper left `corner` of a box in the x-y plane, starting on its top and
/// stopping one step short of its side.
std::vector<engine::Vec3> QuaterCirclePoints(float radius, engine::Vec2 corner, int count, bool isRight);

/// Joins each ring to the next. A strip that widens faces +x.
std::vector<std::uint32_t> CylinderTriangles(Points vertices, int rings);

/// u runs round each ring, and v evenly from the first ring to the last.
std::vector<engine::Vec2> CylinderUVs(Points vertices, int rings);
/// The same, with bands of v kept for the sidewalls, the shoulders and the tread.
std::vector<engine::Vec2> TireUVsFix(Points vertices, int rings);

/// Normals that fan out from +x on the first ring, through the radial direction, to -x on the last.
std::vector<engine::Vec3> FixCenterNormals(Points vertices, int rings);
inline std::vector<engine::Vec3> FixTireNormals(Points vertices, int rings) {
    return FixCenterNormals(vertices, rings);
}
/// For the nine rings of a rim.
std::vector<engine::Vec3> FixRimNormals(Points vertices);
std::vector<engine::Vec3> FlatNormals(Points vertices, engine::Vec3 direction);

/// (cos, sin) of an angle in degrees.
inline engine::Vec2 UnitCircle(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

constexpr float Fraction(int step, int steps) { return static_cast<float>(step) / static_cast<float>(steps); }

}  // namespace game
