/*
 * Builds the parts of a wheel straight from parameters, with no scene, and checks their vertices,
 * normals and volumes against worked figures. Parameters first go through WheelStats, which brings
 * them within limits and derives further values, and then to the builder of a part. Positions are
 * checked at chosen indices, so the tests depend on the order in which rings and bolts are laid
 * out.
 */
#include <gtest/gtest.h>

#include "art/geometry/mesh_builder.h"
#include "game/race/wheels/bolts.h"
#include "game/race/wheels/spokes.h"
#include "game/race/wheels/turned_parts.h"
#include "support/log_capture.h"

namespace game {
namespace {

using engine::MeshData;
using engine::Vec2;
using engine::Vec3;

// The macro ends without a semicolon so that a message can be streamed after it, and it takes
// vectors of two or three components alike.
#define EXPECT_CLOSE(a, b) EXPECT_LT(glm::distance(a, b), 1e-4f)

// The parameters are taken by value, so a caller's own are left as they were.
WheelParameters Settled(WheelParameters wheel) {
    wheel.WheelStats();
    return wheel;
}

engine::MeshPtr Bar(Vec3 centre, Vec3 size) {
    art::MeshBuilder builder;
    // The bar is given a colour so that a test can see whether colours survive the building of
    // spokes.
    builder.Box(centre, size, {.color = engine::kBlack, .surface = {}});
    return std::make_shared<engine::Mesh>(builder.Take());
}

/// Right only for a closed surface whose triangles all face outwards.
float Volume(const MeshData& mesh) {
    float volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](std::size_t k) { return mesh.positions.at(mesh.indices[i + k]); };
        // Each triangle adds the signed volume of the tetrahedron it forms with the origin. Faces
        // turned away from the origin add and the others subtract, so a mesh that is inside out
        // comes to a negative sum.
        volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
    }
    return volume;
}

TEST(WheelGeometry, ParametersAreBroughtWithinTheirLimits) {
    // One count goes into five fields, so a field that comes back different shows its limit: 3 and
    // 50 for the bolts' sides, 10 and 2000 for the divisions round the wheel. The last value is
    // half the divisions rounded down, so 11 gives 5.
    const auto limited = [](int count) {
        const auto w = Settled({.OnlyTireCreation = true,
                                .TireSmoothingDetail = count,
                                .AmmountOfBolts = count,
                                .BoltsGeometry = count,
                                .Frequency = count,
                                .Detalization = count});
        return std::vector<int>{w.OnlyTireCreation,  w.TireSmoothingDetail, w.AmmountOfBolts,
                                w.BoltsGeometry,     w.Frequency,           w.Detalization,
                                w.CenterDetalization};
    };
    EXPECT_EQ(limited(-3), (std::vector{0, 0, 1, 3, 0, 10, 5}));
    EXPECT_EQ(limited(11), (std::vector{0, 11, 11, 11, 11, 11, 5}));
    EXPECT_EQ(limited(3000), (std::vector{0, 20, 3000, 50, 2000, 2000, 1000}));
}

TEST(WheelGeometry, TheTyreFollowsItsCrossSection) {
    // x, radius and v of each ring.
    const std::vector<std::pair<int, std::vector<Vec3>>> cases{
        {0, {{0.145, 0.254, 0}, {0.1525, 0.354, 0.32}, {-0.1425, 0.354, 0.66}, {-0.135, 0.254, 1}}},
        {1, {{0.145, 0.254, 0}, {0.1025, 0.354, 0.32}, {-0.0925, 0.354, 0.66}, {-0.135, 0.254, 1}}},
        {2,
         {{0.145, 0.254, 0},
          {0.13786, 0.33936, 0.32},
          {0.1025, 0.354, 0.47},
          {-0.0925, 0.354, 0.66},
          {-0.12786, 0.33936, 0.81},
          {-0.135, 0.254, 1}}},
    };
    // Detail 1 draws the tread's edges in by 0.05, and detail 2 adds a ring halfway round that
    // curve: 0.1025 + 0.05 times the cosine of 45 degrees is 0.13786.
    for (const auto& [detail, rings] : cases) {
        const MeshData tire = BuildTire(Settled({.TireOutsideStep = 0.01f, .TireSmoothingDetail = detail}));
        ASSERT_EQ(tire.positions.size(), rings.size() * 11);
        // Between two rings lie ten quads of two triangles, which makes 60 indices.
        EXPECT_EQ(tire.indices.size(), (rings.size() - 1) * 60);
        for (std::size_t ring = 0; ring < rings.size(); ++ring) {
            // The first vertex of a ring stands straight above the axle, so its y is the ring's
            // radius.
            EXPECT_CLOSE(Vec3(Vec2(tire.positions[ring * 11]), tire.uvs[ring * 11].y), rings[ring]) << detail;
            // The seam vertices have to match exactly, or a gap could show.
            EXPECT_EQ(tire.positions[ring * 11], tire.positions[ring * 11 + 10]);
        }
        EXPECT_CLOSE(tire.normals.front(), engine::kRight);
        EXPECT_CLOSE(tire.normals.back(), -engine::kRight);
    }
}

TEST(WheelGeometry, RimHubAndBoltAreClosedAndFaceOutwards) {
    const auto wheel = Settled({.CenterRadius = 0.1f, .CenterWidth = 0.05f, .Detalization = 400});
    const auto tube = [](float inner, float outer, float length) {
        return engine::kPi * (outer * outer - inner * inner) * length;
    };
    const MeshData rim = BuildRimBarrel(wheel);
    // The rim is a barrel 0.3 long with a raised guard on it, 0.01 wide in all. With 400 divisions
    // the polygon is close enough to a circle for the small tolerance.
    EXPECT_NEAR(Volume(rim), tube(0.254f, 0.259f, 0.3f) + tube(0.259f, 0.269f, 0.01f), 2e-6f);
    EXPECT_NEAR(Volume(BuildCenter(wheel)), tube(0, 0.1f, 0.05f), 2e-6f);
    // With four sides the ends are squares of area 8 and 2, and at height 3 the volume is 3 / 3 *
    // (8 + 2 + 4) = 14.
    EXPECT_NEAR(Volume(Cone(3, 2, 1, 4).Data()), 14, 1e-4f);

    // A ring has 401 vertices because the first is repeated, so this is a quarter of the way round
    // the fourth ring. That gives u as 100 / 400 and v as 3 / 8.
    const int quarterRoundRingThree = 3 * 401 + 100;
    EXPECT_CLOSE(rim.positions[quarterRoundRingThree], Vec3(-0.145f, 0, 0.254f));
    // The normal leans equally to the side and towards the axle because the two faces that meet
    // here are blended.
    EXPECT_CLOSE(rim.normals[quarterRoundRingThree], glm::normalize(Vec3(-1, 0, -1)));
    EXPECT_CLOSE(rim.uvs[quarterRoundRingThree], Vec2(0.25f, 0.375f));
}

TEST(WheelGeometry, BoltsStandOnTheirCircleAndPointAwayOnEitherSide) {
    for (const float side : {-1.0f, 1.0f}) {
        const MeshData bolts = BuildBolts(Settled({.AmmountOfBolts = 4,
                                                   .BoltsDiameter = 0.02f,
                                                   .BoltsRotationOffset = 90,
                                                   .IsRightWheel = side < 0}));
        ASSERT_EQ(bolts.positions.size(), 4u * 24);
        EXPECT_CLOSE(bolts.positions[0], Vec3(side * 0.05f, 0, 0.05f));
        // This is the seventh vertex of the second bolt, a quarter turn on from the first and 0.1
        // further out.
        EXPECT_CLOSE(bolts.positions[24 + 6], Vec3(side * 0.15f, -0.05f, 0));
        EXPECT_CLOSE(bolts.normals[24 + 6], Vec3(side, 0, 0));
        // A mesh mirrored without turning its triangles round would give a negative volume here.
        EXPECT_GT(Volume(bolts), 0);
    }
}

TEST(WheelGeometry, ACompleteSetIsTurnedForTheLeftAndScaledOnlyWhenCombined) {
    auto wheel = Settled({.ExternalSpokesMesh = Bar({0.1f, 0, 0}, {0.2f, 1, 2}), .IsRightWheel = true});
    // With both kinds of spoke mesh set, the complete set is the one that is used.
    wheel.ExternalOneSpokeMesh = wheel.ExternalSpokesMesh;
    const MeshData source = wheel.ExternalSpokesMesh->Data();
    EXPECT_EQ(BuildSpokes(wheel).positions, source.positions);
    EXPECT_EQ(BuildSpokes(wheel).colors, source.colors);

    wheel.IsRightWheel = false;
    const MeshData left = BuildSpokes(wheel);
    for (std::size_t i = 0; i < source.positions.size(); ++i) {
        // Changing the sign of x and z is a half turn about the vertical and not a mirroring, so
        // the triangles keep facing outwards.
        EXPECT_EQ(left.positions[i], source.positions[i] * Vec3(-1, 1, -1));
        EXPECT_EQ(left.normals[i], source.normals[i] * Vec3(-1, 1, -1));
    }

    wheel.KeepAllObjectsSeparate = false;
    wheel.flipSpokeMesh = true;
    // The flip undoes the turn for the left side, so x again reaches 0.2. Height and depth are
    // fitted separately: halves of 0.5 and 1 both become the rim's radius of 0.254.
    EXPECT_CLOSE(BuildSpokes(wheel).ComputeBounds().max, Vec3(0.2f, 0.254f, 0.254f));
}

TEST(WheelGeometry, ASingleSpokeIsStretchedFromHubToRimAndKeptInsideIt) {
    auto wheel = Settled({.CenterRadius = 0.05f,
                          .ExternalOneSpokeMesh = Bar({0, 1, 0}, {1, 4, 0.2f}),
                          .ExOneUpDirection = Vec3(0),
                          .SpokeScale = {1, 1, 0.5f},
                          .Frequency = 1});
    const engine::Bounds one = BuildSpokes(wheel).ComputeBounds();
    EXPECT_CLOSE(one.min, Vec3(-0.145f, 0.05f, -0.05f));
    // The spoke would reach 0.254 in y, but its corners at z 0.05 would then lie 0.2589 from the
    // axle. Drawing them back onto the rim's circle leaves a height of about 0.2492.
    EXPECT_CLOSE(one.max, Vec3(0.155f, 0.254f * 0.254f / std::hypot(0.254f, 0.05f), 0.05f));

    wheel.Frequency = 4;
    wheel.IsRightWheel = true;
    // Four spokes at right angles reach equally far in y and z, and the right wheel has its x
    // reversed.
    EXPECT_CLOSE(BuildSpokes(wheel).ComputeBounds().min, Vec3(-0.155f, -one.max.y, -one.max.y));
    wheel.Frequency = 0;
    EXPECT_TRUE(BuildSpokes(wheel).positions.empty());
    wheel.SpokeScale.y = 0;
    // The scale is refused even though no spokes are asked for at this point.
    EXPECT_THROW(BuildSpokes(wheel), std::invalid_argument);
}

TEST(WheelGeometry, ADiscOnTheOriginIsReportedAndStillBuilt) {
    // The capture has to exist before the spokes are built in order to hold what they report.
    test::LogCapture log;
    EXPECT_EQ(BuildSpokes(Settled({.RimOffset = 0})).positions.size(), 22u);
    EXPECT_EQ(log.Take().size(), 10u);
}

}  // namespace
}  // namespace game
