/*
 * Lays tyre marks along straight slides and inspects the mesh built from them: its shape on a
 * slope, its breaks, and its fading with length and age. Slide feeds points to a TireMarks, and
 * MeshOf builds a new mesh from it for a given time.
 */
#include "platform/vehicle/tire_marks.h"

#include <gtest/gtest.h>

namespace Korvex {
namespace {

using engine::MeshData;
using engine::Vec3;

constexpr float kStep = 0.2f;

MeshData MeshOf(const TireMarks& marks, double now = 0) {
    MeshData mesh;
    marks.Build(now, mesh);
    return mesh;
}

void Slide(TireMarks& marks, Vec3 from, Vec3 direction, int steps, Vec3 normal = engine::kUp) {
    // Lays steps + 1 points. A zero direction repeats the same point, which stands for a car at
    // rest.
    for (int i = 0; i <= steps; ++i)
        marks.Lay(0, {from + direction * (kStep * static_cast<float>(i)), normal, 1, 1}, 0);
}

TEST(TireMarks, LieFlatOnASlopeWithoutGapsAndEndAtTheTyre) {
    const Vec3 normal = glm::normalize(Vec3(0.3f, 1, -0.5f));
    // At right angles to the normal, as 0.5 * 1 - 1 * 0.5 = 0, so the slide stays in the plane
    // through the origin.
    const Vec3 uphill = glm::normalize(Vec3(0, 0.5f, 1));
    TireMarks marks;
    Slide(marks, Vec3(0), uphill, 20, normal);

    const MeshData mesh = MeshOf(marks);
    const std::vector<Vec3>& points = mesh.positions;
    ASSERT_GT(points.size(), 8);
    for (const Vec3& point : points) EXPECT_NEAR(glm::dot(point, normal), 0, 1e-5f);
    // Each segment has four vertices, and its first edge must equal the last edge of the one
    // before: vertex 4 equals vertex 2.
    for (std::size_t i = 4; i < points.size(); i += 4) EXPECT_EQ(points[i], points[i - 2]);
    const Vec3 corner = points[mesh.indices[0]];
    // The winding of the first triangle must make it face along the ground's normal.
    EXPECT_GT(
        glm::dot(glm::cross(points[mesh.indices[1]] - corner, points[mesh.indices[2]] - corner), normal), 0);
    // The middle of the last edge lies at the last point laid, 20 * 0.2 = 4 along the slope.
    EXPECT_NEAR(glm::distance((points.back() + points[points.size() - 2]) / 2.0f, uphill * (20 * kStep)), 0,
                1e-4f);
    EXPECT_EQ(mesh.colors.front().a, 0);
}

TEST(TireMarks, BreakAtATeleportAndSurviveStandingStill) {
    TireMarks marks;
    Slide(marks, Vec3(0), engine::kForward, 10);
    Slide(marks, {0, 0, 50}, Vec3(0), 10);
    Slide(marks, {0, 0, 50}, engine::kForward, 10);

    const std::vector<Vec3> points = MeshOf(marks).positions;
    // Measures across each quad. One that bridged the jump would be tens of units long, and a NaN
    // from standing still would fail the comparison too.
    for (std::size_t i = 0; i < points.size(); i += 4) EXPECT_LT(glm::distance(points[i], points[i + 3]), 1);
}

TEST(TireMarks, FadeBeforeTheyAreOverwrittenOrExpire) {
    TireMarks marks;
    // Five times the capacity, so old segments are overwritten several times.
    Slide(marks, Vec3(0), engine::kForward, 5 * TireMarks::kMostSegments);

    const MeshData fresh = MeshOf(marks);
    EXPECT_LE(fresh.positions.size(), 4 * (TireMarks::kMostSegments + 1));
    EXPECT_EQ(fresh.colors.front().a, 0);
    EXPECT_EQ(fresh.colors.back().a, 1);
    EXPECT_LT(MeshOf(marks, TireMarks::kLifetime - 1).colors.back().a, 0.1f);
    // The mark is already gone at exactly kLifetime.
    EXPECT_TRUE(MeshOf(marks, TireMarks::kLifetime).indices.empty());
}

}  // namespace
}  // namespace Korvex
