/*
 * Emits puffs into a small scene with a camera at the origin, and lights an exhaust flame, then
 * looks at where the corners of the cards to be drawn lie in the world.
 */
#include "engine/render/particle_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace engine {
namespace {

constexpr std::string_view kScene = R"(
- {name: Eye, tag: MainCamera, Camera: {}}
- {name: Puffs, position: [3, 0, 0], rotation: [0, 70, 0], ParticleSystem: {material: {shader: spark}, sizes: [2]}}
- {prefab: race/muffler_fire, active: false, position: [0, 0, 10], rotation: [0, 90, 0]}
)";

/// The corners of its cards, in the world.
std::vector<Vec3> Corners(ParticleSystem& system) {
    const Drawing drawing = system.Describe();
    // No mesh means no cards, which is how expired puffs show up below.
    if (!drawing.mesh) return {};
    std::vector<Vec3> corners = drawing.mesh->Data().positions;
    for (Vec3& corner : corners) corner = drawing.toWorld * Vec4(corner, 1);
    return corners;
}

TEST(ParticleSystem, CardsFaceTheCameraFromTheBackStayInTheWorldAndExpire) {
    test::TestGame game(kScene);
    auto& puffs = game.Get<ParticleSystem>("Puffs");
    // A copy of the world's generator. If the particles drew numbers from the original, the two
    // would disagree below.
    Random untouched = game.World().random;
    puffs.Emit({.position = {0, 0, 10}});
    puffs.Emit({.position = {0, 0, 8}, .velocity = {0, 0, 20}});
    puffs.Emit({.position = {0, 0, -5}});
    game.Object("Puffs").local.position.z += 7;
    game.Run(0.5f);

    const std::vector<Vec3> corners = Corners(puffs);
    ASSERT_EQ(corners.size(), 8);
    // The second puff has gone from 8 to 18 and comes first, being further off; the one at -5 is
    // behind the camera and left out. Equal depths within a card mean that it faces the camera,
    // and the system's own move by 7 shows nowhere.
    for (std::size_t i = 0; i < corners.size(); ++i) EXPECT_NEAR(corners[i].z, i < 4 ? 18 : 10, 1e-3f);
    EXPECT_EQ(game.World().random.Unit(), untouched.Unit());
    // Makes 1.1 seconds in all, longer than the puffs live.
    game.Run(0.6f);
    EXPECT_TRUE(Corners(puffs).empty());
}

TEST(ParticleSystem, ThinsOutOnlyWhatIsLargeInTheView) {
    test::TestGame game(kScene);
    auto& puffs = game.Get<ParticleSystem>("Puffs");
    puffs.coverageLimit = 0.1f;
    for (const float depth : {4.0f, 400.0f}) {
        for (int i = 0; i < 100; ++i) puffs.Emit({.position = {0, 0, depth}});
    }
    const std::vector<Vec3> corners = Corners(puffs);
    // A z below 5 picks the puffs at depth 4, and four corners make one card.
    const auto near = std::ranges::count_if(corners, [](Vec3 corner) { return corner.z < 5; }) / 4;
    EXPECT_THAT(near, testing::AllOf(testing::Gt(5), testing::Lt(20)));
    EXPECT_EQ(std::ssize(corners) / 4 - near, 100);
}

TEST(ParticleSystem, AnExhaustFlameIsWholeInItsFirstFrameAndPointsBackwards) {
    test::TestGame game(kScene);
    game.Object("Flame").SetActive(true);
    game.Step();
    Bounds flame;
    for (const Vec3& corner : Corners(game.Get<ParticleSystem>("Tongue"))) flame.Enclose(corner);
    // The scene turns the prefab 90° about y, so its forward is along +x and its back along -x.
    EXPECT_LT(flame.min.x, -0.6f);
    EXPECT_LT(flame.max.x, 0.1f);
}

}  // namespace
}  // namespace engine
