/*
 * Checks the normals and tangents of wheel meshes on a few hand-made triangles, and then on a
 * whole rim. Normals are worked out from positions and indices, and tangents need those normals
 * together with the texture coordinates. Bad indices have to throw, while flat or empty triangles
 * have to leave usable values for their neighbours.
 */
#include <gtest/gtest.h>

#include "game/race/wheels/smooth_normals.h"
#include "game/race/wheels/tangents.h"
#include "game/race/wheels/turned_parts.h"

namespace game {
namespace {

using engine::MeshData;
using engine::Vec3;
using engine::Vec4;

TEST(WheelShading, FacesBlendWhenTheyMeetWithinTheAngleOrShareAVertex) {
    // The limit is 30 degrees. A fold of 29 blends to the middle, 14.5, and one of 31 stays sharp.
    // Corners 4e-6 apart count as touching and 2e-5 apart do not. A shared vertex has room for one
    // normal, so even 80 degrees blends to 40.
    const struct {
        float fold;
        float gap;
        bool sharesVertices;
        float expectedTilt;
    } cases[] = {{29, 0, false, 14.5f},
                 {31, 0, false, 0},
                 {29, 4e-6f, false, 14.5f},
                 {29, 2e-5f, false, 0},
                 {80, 0, true, 40}};
    for (const auto& [fold, gap, sharesVertices, expectedTilt] : cases) {
        const Vec3 tip = engine::AngleAxis(fold, engine::kRight) * Vec3(0, -1, 0);
        const std::vector<Vec3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, gap}, {1, 0, gap}, tip};
        const std::uint32_t hinge = sharesVertices ? 0 : 3;
        // The second triangle takes the hinge in reverse, so that both face the same way when the
        // fold is 0.
        const std::vector<std::uint32_t> indices{0, 1, 2, hinge + 1, hinge, 5};
        const Vec3 expected = engine::AngleAxis(expectedTilt, engine::kRight) * engine::kForward;
        EXPECT_LT(glm::distance(RecalculateSmoothNormals(vertices, indices, 30)[0], expected), 1e-4f) << fold;
    }
}

TEST(WheelShading, TangentsFollowUAndKnowAMirroredTexture) {
    MeshData mesh;
    mesh.positions = {{0, 0, 0}, {2, 0, 1}, {0, 3, 0}};
    mesh.normals.assign(3, {0, 0, 5});
    mesh.indices = {0, 1, 2};
    mesh.uvs = {{0, 0}, {1, 0}, {0, 1}};
    // The edge along u leans out of the surface and the normal has length 5, yet the tangent comes
    // out flat and of unit length.
    EXPECT_EQ(TangentSolver(mesh)[0], Vec4(1, 0, 0, 1));
    mesh.uvs[1].x = -1;
    // Mirroring u reverses the tangent, and the sign in w turns with it so that the direction of v
    // stays upwards.
    EXPECT_EQ(TangentSolver(mesh)[0], Vec4(-1, 0, 0, -1));

    // Index 3 is one past the last of three vertices.
    mesh.indices[2] = 3;
    EXPECT_THROW(TangentSolver(mesh), std::out_of_range);
    EXPECT_THROW(RecalculateSmoothNormals(mesh.positions, mesh.indices, 30), std::out_of_range);
}

TEST(WheelShading, DegenerateTrianglesSpoilNothing) {
    MeshData mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {5, 5, 5}};
    mesh.uvs = {{0, 0}, {1, 0}, {0, 1}, {0, 0}, {0, 0}};
    // After one good triangle come one whose corners lie on a line and one that is a single point.
    // Vertex 4 is used by none.
    mesh.indices = {0, 1, 2, 0, 1, 3, 3, 3, 3};
    mesh.normals = RecalculateSmoothNormals(mesh.positions, mesh.indices, 60);
    EXPECT_EQ(mesh.normals[0], engine::kForward);
    EXPECT_EQ(mesh.normals[3], Vec3(0));
    EXPECT_EQ(TangentSolver(mesh), std::vector(5, Vec4(1, 0, 0, 1)));

    mesh.uvs.clear();
    mesh.normals.assign(5, engine::kRight);
    // A normal along x rules out x as the fallback tangent, so y is used.
    EXPECT_EQ(TangentSolver(mesh), std::vector(5, Vec4(0, 1, 0, 1)));
}

TEST(WheelShading, ARingHasOneTangentAtItsSeam) {
    WheelParameters wheel;
    wheel.WheelStats();
    const MeshData rim = BuildRimBarrel(wheel);
    const auto solved = TangentSolver(rim);
    const auto fixed = FixCylinderTangents(rim, wheel.Detalization);
    // The first vertex of each ring of eleven takes the tangent of the last, which lies at the
    // same place; the others keep what was solved.
    for (std::size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(fixed[i], solved[i % 11 == 0 ? i + 10 : i]);
}

}  // namespace
}  // namespace game
