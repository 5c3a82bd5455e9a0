/*
 * Builds the hub, rim barrel and tyre by describing each as a cross-section of rings, a radius and
 * an x apiece, and turning it about the axle. Turn makes positions and triangles, then each
 * builder adds UVs and normals worked out from the finished positions. The ring count handed to
 * those steps has to be that of the profile that was turned. Radii, edges and segment counts are
 * read from the derived fields, so WheelStats must have run first.
 */
#include "game/race/wheels/turned_parts.h"

#include <array>
#include <ranges>

#include "game/race/wheels/rings.h"

namespace game {
namespace {

using engine::MeshData;

constexpr float kCenterHoleRadius = 0.001f;
constexpr float kRimThickness = 0.005f;
constexpr float kShoulderRadius = 0.05f;

std::vector<ProfileRing> TireProfile(const WheelParameters& wheel) {
    const engine::Vec2 outside{wheel.TireOutsideWidth, wheel.TireRadius};
    const engine::Vec2 inside{wheel.TireInsideWidth, wheel.TireRadius};
    std::vector<ProfileRing> tireCircles{{wheel.RimRadius, wheel.RimOutsideWidth - wheel.TireOutsideStep}};
    // The points are (x, radius) and a ring is {radius, x}, hence the swap.
    const auto add = [&](engine::Vec2 point) { tireCircles.push_back({point.y, point.x}); };
    if (const int rings = wheel.TireSmoothingDetail; rings > 0) {
        // The outline runs from the outside bead to the inside one, so the outer arc is added
        // backwards and the inner one as it comes. Otherwise the tread would double back on
        // itself.
        const auto outerShoulder = QuaterCirclePoints(kShoulderRadius, outside, rings, true);
        std::ranges::for_each(outerShoulder | std::views::reverse, add);
        std::ranges::for_each(QuaterCirclePoints(kShoulderRadius, inside, rings, false), add);
    } else {
        // Without smoothing the shoulders are square corners, which makes four rings in all with
        // the two beads.
        add(outside);
        add(inside);
    }
    tireCircles.push_back({wheel.RimRadius, wheel.RimInsideWidth + wheel.TireOutsideStep});
    return tireCircles;
}

MeshData Turn(std::span<const ProfileRing> profile, int segments) {
    MeshData mesh;
    mesh.positions = TurnProfile(profile, segments);
    mesh.indices = CylinderTriangles(mesh.positions, static_cast<int>(profile.size()));
    return mesh;
}

}  // namespace

MeshData BuildCenter(const WheelParameters& wheel) {
    const float face = wheel.CenterWidth / 2;
    const auto profile = std::to_array<ProfileRing>({
        {kCenterHoleRadius, face},
        {wheel.CenterRadius, face},
        {wheel.CenterRadius, -face},
        {kCenterHoleRadius, -face},
    });
    MeshData mesh = Turn(profile, wheel.CenterDetalization);
    mesh.uvs = CylinderUVs(mesh.positions, profile.size());
    mesh.normals = FixCenterNormals(mesh.positions, profile.size());
    return mesh;
}

MeshData BuildRimBarrel(const WheelParameters& wheel) {
    const float bed = wheel.RimRadius + kRimThickness;
    const float in = wheel.RimInsideWidth;
    const float out = wheel.RimOutsideWidth;
    // The outline is closed: its ninth ring repeats the first. With the default sizes RimRadius is
    // 0.254, so the bed lies at 0.259 and the flanges reach 0.269, between x = -0.145 and 0.155.
    // FixRimNormals, unlike the other two normal functions, is given no ring count, so check it
    // before adding or removing a ring.
    const auto rimStairs = std::to_array<ProfileRing>({
        {bed, in + kRimThickness},
        {wheel.RimGuardRadius, in + kRimThickness},
        {wheel.RimGuardRadius, in},
        {wheel.RimRadius, in},
        {wheel.RimRadius, out},
        {wheel.RimGuardRadius, out},
        {wheel.RimGuardRadius, out - kRimThickness},
        {bed, out - kRimThickness},
        {bed, in + kRimThickness},
    });
    MeshData mesh = Turn(rimStairs, wheel.Detalization);
    mesh.uvs = CylinderUVs(mesh.positions, rimStairs.size());
    mesh.normals = FixRimNormals(mesh.positions);
    return mesh;
}

MeshData BuildTire(const WheelParameters& wheel) {
    const std::vector<ProfileRing> profile = TireProfile(wheel);
    const auto rings = static_cast<int>(profile.size());
    MeshData mesh = Turn(profile, wheel.Detalization);
    mesh.uvs = TireUVsFix(mesh.positions, rings);
    mesh.normals = FixTireNormals(mesh.positions, rings);
    return mesh;
}

}  // namespace game
