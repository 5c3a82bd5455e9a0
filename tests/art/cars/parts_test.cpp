/*
 * Builds rims, brakes and spoilers as meshes and measures their geometry. In the brake and spoiler
 * tests `IsSound` comes first under an ASSERT, because the later loops index vertices without
 * checking. Designs are told apart by putting their `Fingerprint` in a set, and `Seat` stands in
 * for the car body that a spoiler is built on. Design files are changed by laying a temporary
 * folder over the assets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "art/cars/parts/brake.h"
#include "art/cars/parts/rims.h"
#include "art/cars/parts/spoilers.h"
#include "support/temp_dir.h"

namespace art {
namespace {

using engine::Bounds;
using engine::MeshData;
using engine::Vec3;

bool IsSound(const MeshData& mesh) {
    const auto isFinite = [](Vec3 point) { return std::isfinite(point.x + point.y + point.z); };
    const auto isUnit = [](Vec3 normal) { return std::abs(glm::length(normal) - 1) < 1e-3f; };
    // The emptiness check must stay first: `std::ranges::max` has no result for an empty range.
    // The largest index must be below the vertex count, so index 9 needs at least ten positions.
    return !mesh.indices.empty() && std::ranges::max(mesh.indices) < mesh.positions.size() &&
           mesh.normals.size() == mesh.positions.size() && mesh.uvs.size() == mesh.positions.size() &&
           std::ranges::all_of(mesh.positions, isFinite) && std::ranges::all_of(mesh.normals, isUnit);
}

/// Equal for two copies of one design.
float Fingerprint(const MeshData& mesh) {
    // Adds in vertex order, so two identical builds give the same float and can be compared
    // exactly. Indices, normals and uvs do not change it.
    float sum = 0;
    for (const Vec3& point : mesh.positions) sum += glm::length(point);
    return sum;
}

/// A crowned panel that climbs towards the front.
SpoilerSeat Seat(float halfWidth, float depth, float slope, bool isRoof) {
    // Captured by value, since the function is called after `Seat` has returned. With a half-width
    // of 0.8 the middle is at 1 and the side at 1 - 0.08 * 0.64 = 0.949, a drop that grows no
    // further outside it; the slope adds nothing at z = -2 and slope * depth at the front.
    const auto heightAt = [=](float x, float z) {
        return 1 - 0.08f * std::min(x * x, halfWidth * halfWidth) + slope * std::clamp(z + 2, 0.0f, depth);
    };
    return {.rearZ = -2, .depth = depth, .halfWidth = halfWidth, .isRoof = isRoof, .heightAt = heightAt};
}

TEST(Rims, AllDifferAndFillTheSameWheelInEitherDetail) {
    for (const CarDetail detail : {CarDetail::Showroom, CarDetail::Race}) {
        std::set<float> seen;
        for (int index = 0; index < kRimDesigns; ++index) {
            SCOPED_TRACE(testing::Message() << "design " << index << ", detail " << static_cast<int>(detail));
            const MeshData rim = BuildRim(engine::Assets(), index, detail);
            ASSERT_TRUE(IsSound(rim));
            EXPECT_TRUE(seen.insert(Fingerprint(rim)).second);

            // The wheel generator scales by these bounds, so a lopsided rim would wobble.
            const Bounds bounds = rim.ComputeBounds();
            const float radius = kRimDiameter / 2;
            EXPECT_LT(glm::distance(bounds.min, Vec3(0, -radius, -radius)), 1e-5f);
            EXPECT_LT(glm::distance(bounds.max, Vec3(bounds.max.x, radius, radius)), 1e-5f);
            EXPECT_LE(bounds.max.x, kRimDepth);

            // The mesh starts at x = 0, yet its normals must lean towards negative x overall,
            // which a rim turned inside out would fail. Each vertex counts alike, whatever the
            // area of its triangles.
            Vec3 facing(0);
            for (const Vec3& normal : rim.normals) facing += normal;
            EXPECT_LT(facing.x, 0);
        }
    }
}

TEST(Rims, AFaultyOrMissingDesignIsNamed) {
    const test::TempDir folder;
    folder.Write("cars/parts/rims.yaml", "- lip: 20\n\n- # Second\n  lip: 20\n  lugs: 99\n- lip: 30");
    const auto assets = engine::Assets().OverlaidWith(folder.Path());
    const auto failsWith = [](const char* text) {
        return testing::ThrowsMessage<engine::DataError>(testing::HasSubstr(text));
    };
    EXPECT_TRUE(IsSound(BuildRim(assets, 0)));
    EXPECT_TRUE(IsSound(BuildRim(assets, 2)));
    EXPECT_THAT([&] { BuildRim(assets, 1); }, failsWith("rims.yaml:5"));
    EXPECT_THAT([&] { BuildRim(assets, 3); }, failsWith("no design 3"));
    EXPECT_THAT([&] { BuildRim(assets, -1); }, failsWith("no design -1"));
}

TEST(Rims, ADesignIsReadFromTheFileAsItIsNow) {
    const test::TempDir folder;
    folder.Write("cars/parts/rims.yaml", "- lip: 20\n- lip: 30");
    const auto assets = engine::Assets().OverlaidWith(folder.Path());
    const float before = Fingerprint(BuildRim(assets, 1));
    EXPECT_NE(Fingerprint(BuildRim(engine::Assets(), 1)), before);
    EXPECT_EQ(Fingerprint(BuildRim(assets, 1)), before);

    // The same `assets` object must see the new text. Design 1 now reads like design 0, so their
    // fingerprints become equal.
    folder.Write("cars/parts/rims.yaml", "- lip: 20\n- lip: 20");
    EXPECT_NE(Fingerprint(BuildRim(assets, 1)), before);
    EXPECT_EQ(Fingerprint(BuildRim(assets, 1)), Fingerprint(BuildRim(assets, 0)));
}

TEST(Brake, FitsEitherSideWithItsCaliperToTheRear) {
    const MeshData brake = BuildBrake();
    ASSERT_TRUE(IsSound(brake));
    ASSERT_EQ(brake.submeshEnds.size(), 2u);
    const Bounds bounds = brake.ComputeBounds();
    EXPECT_LT(glm::length(bounds.Centre()), 1e-5f);
    EXPECT_LT(bounds.Size().x, 0.05f);
    // The first submesh runs from index 0 up to `submeshEnds[0]`, and all its corners must lie
    // behind the axle, at negative z.
    for (std::uint32_t i = 0; i < brake.submeshEnds[0]; ++i)
        ASSERT_LT(brake.positions[brake.indices[i]].z, 0);
}

// A left wheel mirrors it, so a face that looked inwards, or lay there, would show through the spokes.
TEST(Brake, InARaceIsOnlyTheSideThatLooksOut) {
    const MeshData brake = BuildBrake(CarDetail::Race);
    ASSERT_TRUE(IsSound(brake));
    ASSERT_EQ(brake.submeshEnds.size(), 2u);
    const Bounds bounds = brake.ComputeBounds();
    EXPECT_GE(bounds.min.x, 0);
    EXPECT_LT(bounds.max.x, 0.025f);
    EXPECT_NEAR(bounds.max.y, kRimDiameter / 2, 1e-4f);
    for (std::size_t i = 0; i < brake.indices.size(); i += 3) {
        const auto corner = [&](std::size_t k) { return brake.positions[brake.indices[i + k]]; };
        const Vec3 facing = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
        // The cross product points the way the triangle faces. The tolerance grows with its
        // length, so large and small triangles are judged alike, and one seen edge-on still
        // passes.
        ASSERT_GE(facing.x, -1e-3f * glm::length(facing)) << "triangle " << i / 3;
    }
    for (std::uint32_t i = 0; i < brake.submeshEnds[0]; ++i)
        ASSERT_LT(brake.positions[brake.indices[i]].z, 0);
}

TEST(Spoilers, AllDifferAndStandOnAnySeat) {
    for (const SpoilerSeat& seat :
         {Seat(0.8f, 0.36f, 0, false), Seat(0.6f, 0.16f, 0.3f, false), Seat(0.45f, 0.3f, 0.1f, true)}) {
        EXPECT_TRUE(BuildSpoiler(engine::Assets(), 0, seat).indices.empty());
        std::set<float> seen;
        for (int index = 1; index < kSpoilerDesigns; ++index) {
            SCOPED_TRACE(testing::Message() << "design " << index << ", half-width " << seat.halfWidth);
            const MeshData spoiler = BuildSpoiler(engine::Assets(), index, seat);
            ASSERT_TRUE(IsSound(spoiler));
            EXPECT_EQ(spoiler.submeshEnds.size(), 2u);
            EXPECT_TRUE(seen.insert(Fingerprint(spoiler)).second);
            EXPECT_NEAR(spoiler.ComputeBounds().Size().x / 2, seat.halfWidth, seat.halfWidth * 0.31f);

            Bounds feet;
            for (const Vec3& point : spoiler.positions) {
                const float clearance = point.y - seat.heightAt(point.x, point.z);
                ASSERT_GT(clearance, -0.02f);
                // The rear edge curves forwards with the square of x: half-way to the side it has
                // moved by a quarter of `cornerSweep`.
                const float sweep = seat.cornerSweep * std::pow(point.x / seat.halfWidth, 2.0f);
                // Only points sunk into the body are feet and must stay on the seat; the rest may
                // overhang it. Without a single foot the spoiler would float.
                if (clearance >= 0) continue;
                ASSERT_GT(point.z, seat.rearZ + sweep - 0.01f);
                feet.Enclose(point);
            }
            ASSERT_FALSE(feet.IsEmpty());
            EXPECT_LE(feet.max.z, seat.rearZ + seat.depth + 1e-4f);
        }
    }
}

}  // namespace
}  // namespace art
