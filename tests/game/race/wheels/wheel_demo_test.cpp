/*
 * Taps and holds keys on a demo panel and checks what that does to the wheel it controls. Taps are
 * given in pixels of a 1280 by 720 screen and followed by a step, after which the wheel's
 * parameters, meshes or rotation are read.
 */
#include <gtest/gtest.h>

#include "game/race/wheels/rotavel.h"
#include "playtest/player.h"
#include "support/test_game.h"

namespace game {
namespace {

class WheelDemo : public testing::Test {
protected:
    void Tap(float x, float y) {
        // A drag that ends where it began acts as a tap, and its points are given as fractions of
        // the screen.
        player.Drag({x / 1280, y / 720}, {x / 1280, y / 720});
        game.Step();
    }

    test::TestGame game{R"(
        - {name: wheel, MeshRenderer: {}, Rotavel: {}}
        - name: panel
          RotavelRuntimeExample: {Ovx: [wheel], Rotavels: [wheel], Rim: [{repeat: 3, design: $index}], Spoke: 1})"};
    playtest::Player player{game.App()};
    Rotavel& wheel = game.Get<Rotavel>("wheel");
};

TEST_F(WheelDemo, RebuildsWithWholeInchesAndOnlyOnAChange) {
    Tap(1166, 620);
    EXPECT_EQ(wheel.RimDiameter, 17);
    // Half of 17 inches is 0.2159, and the guard adds 0.015.
    EXPECT_NEAR(wheel.Rim.mesh->GetBounds().max.y, 0.2309f, 1e-4f);

    const auto revision = wheel.Rim.mesh->Revision();
    // The same tap gives 17 again, so the mesh must not be rebuilt.
    Tap(1166, 620);
    EXPECT_EQ(wheel.Rim.mesh->Revision(), revision);
}

TEST_F(WheelDemo, ChoosesSpokesAndWrapsRoundTheDesigns) {
    Tap(110, 650);
    const engine::MeshPtr first = wheel.ExternalSpokesMesh;
    ASSERT_TRUE(first);
    // There are three designs, so a step back from the first leads to the last and a step on
    // returns to the first. Two more steps reach the last again.
    Tap(40, 535);
    const engine::MeshPtr last = wheel.ExternalSpokesMesh;
    EXPECT_NE(last, first);
    Tap(180, 535);
    EXPECT_EQ(wheel.ExternalSpokesMesh, first);
    Tap(180, 535);
    Tap(180, 535);
    EXPECT_EQ(wheel.ExternalSpokesMesh, last);

    Tap(180, 650);
    EXPECT_TRUE(!wheel.ExternalSpokesMesh && wheel.ExternalOneSpokeMesh);
    Tap(40, 650);
    EXPECT_TRUE(!wheel.ExternalSpokesMesh && !wheel.ExternalOneSpokeMesh);
}

TEST_F(WheelDemo, RollsAboutTheAxleAndTurnsAboutTheVertical) {
    // Multiplying by the inverse of the earlier rotation leaves the turn in world space, given as
    // its axis times its degrees.
    const auto degreesDuring = [&](const auto& action) {
        const Quat before = wheel.Object().Rotation();
        action();
        const Quat turn = wheel.Object().Rotation() * glm::inverse(before);
        return glm::axis(turn) * glm::degrees(glm::angle(turn));
    };
    const auto wait = [&] { player.Wait(0.5f); };
    EXPECT_LT(glm::length(degreesDuring(wait)), 0.1f);

    // This lays the axle along the world's z, so that rolling shows in z and turning in y.
    wheel.Object().SetRotation(engine::FromEuler({0, 90, 0}));
    const auto holding = [&](engine::Key key) {
        return degreesDuring([&] { player.Hold({&key, 1}, 0.5f); });
    };
    // A held key turns the wheel by 25 degrees in half a second, and the switch tapped next rolls
    // it by 50 in the same time.
    EXPECT_LT(glm::distance(holding(engine::Key::Up), Vec3(0, 0, -25)), 1.5f);
    Tap(1150, 20);
    EXPECT_LT(glm::distance(degreesDuring(wait), Vec3(0, 0, -50)), 2.5f);
    // The second tap stops the rolling, which would otherwise mix into the turn measured next.
    Tap(1150, 20);
    EXPECT_LT(glm::distance(holding(engine::Key::Left), Vec3(0, -25, 0)), 1.5f);
}

}  // namespace
}  // namespace game
