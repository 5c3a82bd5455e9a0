/*
 * Makes the spokes from a ready set, from one spoke repeated round the axle, or as a flat disc.
 * The axle is x, so the spokes stand in the y-z plane and copies are turned about x. A wheel for
 * the opposite side gets a half turn about y.
 */
#include "game/race/wheels/spokes.h"

#include <array>
#include <stdexcept>

#include "game/race/wheels/mesh_joining.h"
#include "game/race/wheels/rings.h"
#include "game/race/wheels/smooth_normals.h"

namespace game {
namespace {

using engine::AngleAxis;
using engine::MeshData;
using engine::Quat;
using engine::Vec3;

constexpr float kSmoothingAngle = 60;

// A rotation, not a mirror image, so the triangles keep their winding and the indices can stay as
// they are.
void TurnAboutY(std::vector<Vec3>& vectors) {
    for (Vec3& v : vectors) v = {-v.x, v.y, -v.z};
}

MeshData CompleteSet(const WheelParameters& wheel) {
    MeshData set = wheel.ExternalSpokesMesh->Data();
    if (!wheel.KeepAllObjectsSeparate) {
        const Vec3 scale = SpokeSetScale(wheel);
        for (Vec3& v : set.positions) v *= scale;
        if (wheel.flipSpokeMesh) TurnAboutY(set.positions);
    }
    // The set as supplied suits a right wheel, so it is the left one that is turned, the reverse
    // of the two builders below.
    if (!wheel.IsRightWheel) {
        TurnAboutY(set.positions);
        TurnAboutY(set.normals);
    }
    return set;
}

/// The single spoke, posed and stretched to stand between the hub, or the axle, and the rim.
MeshData UprightSpoke(const WheelParameters& wheel) {
    MeshData spoke = wheel.ExternalOneSpokeMesh->Data();
    const Quat upright = engine::FromEuler(wheel.ExOneUpDirection);
    const Quat lean = engine::FromEuler({0, wheel.SpokeAngle.y, wheel.SpokeAngle.x});
    // The order matters: the spoke is stood up first so that the scale acts along the axle, the
    // height and the width, and it leans only after that.
    for (Vec3& v : spoke.positions) v = lean * (wheel.SpokeScale * (upright * v));

    engine::Bounds bounds = spoke.ComputeBounds();
    // Including the axle keeps a gap below the spoke in proportion. With y from 0.1 to 0.5, a rim
    // of 0.3 and a foot at 0.05, the stretch is 0.25 / 0.5 = 0.5, and the spoke ends up from 0.1
    // to 0.3.
    bounds.Enclose(Vec3(0));
    if (bounds.Size().y == 0) throw std::invalid_argument("a wheel's single spoke has no height");
    const float foot = wheel.SpokeFitToCenter ? wheel.CenterRadius : 0;
    const float stretch = (wheel.RimRadius - foot) / bounds.Size().y;
    for (Vec3& v : spoke.positions) v.y = foot + (v.y - bounds.min.y) * stretch;
    return spoke;
}

Vec3 WithinRim(Vec3 point, const WheelParameters& wheel) {
    engine::Vec2 across{point.y, point.z};
    // Pulls a point straight in towards the axle, keeping its angle: with a rim of 0.3, (0.3, 0.4)
    // has length 0.5 and becomes (0.18, 0.24).
    if (const float radius = glm::length(across); radius > wheel.RimRadius)
        across *= wheel.RimRadius / radius;
    return {glm::clamp(point.x, wheel.RimInsideWidth, wheel.RimOutsideWidth), across};
}

MeshData RepeatedSpoke(const WheelParameters& wheel) {
    const MeshData spoke = UprightSpoke(wheel);
    MeshData spokes;
    for (int i = 0; i < wheel.Frequency; ++i) {
        // Five spokes stand 72 degrees apart. A `Frequency` of zero or less never gets here and
        // gives an empty mesh.
        const Quat turn = AngleAxis(360 * Fraction(i, wheel.Frequency), engine::kRight);
        MeshData copy = spoke;
        for (Vec3& v : copy.positions) v = WithinRim(turn * v, wheel);
        AppendMesh(spokes, copy);
    }
    if (wheel.IsRightWheel) TurnAboutY(spokes.positions);
    // Computed last, because the stretch and the limits in `WithinRim` change the directions of
    // the faces.
    spokes.normals = RecalculateSmoothNormals(spokes.positions, spokes.indices, kSmoothingAngle);
    return spokes;
}

MeshData PlainDisc(const WheelParameters& wheel) {
    const auto profile =
        std::to_array<ProfileRing>({{0, wheel.RimOffset}, {wheel.RimRadius, wheel.RimOffset}});
    MeshData disc;
    disc.positions = TurnProfile(profile, wheel.Detalization);
    disc.indices = CylinderTriangles(disc.positions, profile.size());
    disc.uvs = CylinderUVs(disc.positions, profile.size());
    if (wheel.IsRightWheel) TurnAboutY(disc.positions);
    disc.normals = FlatNormals(disc.positions, wheel.IsRightWheel ? engine::kRight : -engine::kRight);
    return disc;
}

}  // namespace

MeshData BuildSpokes(const WheelParameters& wheel) {
    if (wheel.ExternalSpokesMesh) return CompleteSet(wheel);
    if (wheel.ExternalOneSpokeMesh) return RepeatedSpoke(wheel);
    return PlainDisc(wheel);
}

Vec3 SpokeSetScale(const WheelParameters& wheel) {
    const Vec3 size = wheel.ExternalSpokesMesh->GetBounds().Size();
    // With a rim radius of 0.3, an extent of 0.5 is scaled by 1.2. A flat extent keeps 1, which
    // avoids a division by zero. Callers must make sure that there is a complete set.
    const auto toRim = [&](float extent) { return extent > 0 ? 2 * wheel.RimRadius / extent : 1; };
    return {1, toRim(size.y), toRim(size.z)};
}

}  // namespace game
