/*
 * Runs a yard with a floor, a trigger gate, a wall and a crate in a whole test game, and checks
 * falls, fast flight, rays, smooth motion and listeners that change the world. The fixture's
 * listeners write the name of whatever the crate meets into met, in order, and keep the last
 * collision. Tests set the crate or its body going, let the game run, then read those records or
 * cast rays.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace engine {
namespace {

// The floor's top is at y = 0, so the crate of side 1 falls 4.5 from y = 5 and rests with its
// middle at 0.5. The gate has no thickness, and neither has the triangle that the fixture gives
// the wall.
constexpr std::string_view kYard = R"(
- {name: floor, position: [0, -1, 0], BoxCollider: {size: [500, 2, 500], layer: 8}}
- {name: gate, position: [0, 0, 10], BoxCollider: {size: [20, 40, 0], isTrigger: true}}
- {name: wall, position: [0, 0, 20], MeshCollider: {layer: 9}}
- {name: crate, position: [0, 5, 0], RigidBody: {mass: 10}, BoxCollider: {size: 1}}
)";

class PhysicsTest : public testing::Test {
protected:
    PhysicsTest() {
        game.Get<MeshCollider>("wall").mesh = std::make_shared<Mesh>(
            MeshData{.positions = {{-50, -10, 0}, {50, -10, 0}, {0, 90, 0}}, .indices = {0, 1, 2}});
        body.onTriggerEnter.Connect(crate, [this](Collider& other) { met.push_back(other.Object().Name()); });
        body.onCollisionEnter.Connect(crate, [this](const Collision& hit) {
            met.push_back(hit.other->Object().Name());
            last = hit;
        });
    }

    std::string Cast(const Ray& ray) {
        const auto hit = game.App().Service<Physics>().Raycast(ray);
        if (!hit) return "nothing";
        // Holds for rays that meet a face squarely. It also demands that the normal is turned
        // against the ray when the wall is hit from behind.
        EXPECT_NEAR(glm::dot(hit->normal, ray.direction), -1, 1e-5f);
        return fmt::format("{} at {:.3f}", hit->collider->Object().Name(), hit->distance);
    }

    using Names = std::vector<std::string>;

    test::TestGame game{kYard};
    SceneObject& crate = game.Object("crate");
    RigidBody& body = game.Get<RigidBody>("crate");
    Names met;
    Collision last;
};

TEST_F(PhysicsTest, ADroppedBodyLandsOnceAndRests) {
    game.Run(3);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.01f);
    EXPECT_EQ(met, Names{"floor"});
    EXPECT_NEAR(last.speed, std::sqrt(2 * kGravity * 4.5f), 0.4f);
    EXPECT_NEAR(last.normal.y, 1, 1e-3f);
}

TEST_F(PhysicsTest, AFastBodyMissesNeitherAFlatTriggerNorAFlatWall) {
    for (int i = 0; i < 16; ++i) {
        const auto variant = static_cast<float>(i);
        met.clear();
        // Sixteen starts from z = 0 to 1.95, turned by up to 165° and with speeds from 100 to 190,
        // so that the steps fall differently around the two flat things.
        body.Teleport({0, 5, 0.13f * variant}, FromEuler({0, 11 * variant, 0}));
        body.velocity = {0, 0, 100 + 6 * variant};
        body.angularVelocity = Vec3(0);
        game.Run(0.3f);
        EXPECT_LT(crate.Position().z, 20) << i;
        // Drops whatever the crate met after the wall, and pads a short list with empty names, so
        // that a miss fails the comparison.
        met.resize(2);
        EXPECT_EQ(met, (Names{"gate", "wall"})) << i;
    }
}

TEST_F(PhysicsTest, RaysFindTheNearestSolidThingInTheirLayers) {
    EXPECT_EQ(Cast({{0, 9, 0}, -kUp, 20}), "crate at 3.500");
    EXPECT_EQ(Cast({{0, 9, 0}, -kUp, 3}), "nothing");
    EXPECT_EQ(Cast({{0, 9, 0}, -kUp, 20, 1U << 8}), "floor at 9.000");
    EXPECT_EQ(Cast({{0, 9, 0}, -kUp, 20, kAllLayers, &body}), "floor at 9.000");
    EXPECT_EQ(Cast({{0, 5, 0}, kForward, 30}), "wall at 20.000") << "out of the crate and through the gate";
    EXPECT_EQ(Cast({{0, 5, 22}, -kForward, 30}), "wall at 2.000");

    game.Object("wall").local.position.z = 15;
    game.Object("floor").SetActive(false);
    game.Step(2);
    // x = 3 keeps this ray and the next clear of the crate, which reaches 0.5 each way.
    EXPECT_EQ(Cast({{3, 5, 0}, kForward, 30}), "wall at 15.000");
    EXPECT_EQ(Cast({{3, 9, 0}, -kUp, 20}), "nothing");
}

TEST_F(PhysicsTest, FramesSeeEvenMotionAndStepsSeeTheTruth) {
    struct Witness : Component {
        // Sees the place from before the step's own motion, hence the 0 expected first.
        void OnPhysicsStep() override { seen.push_back(Object().Position().x); }
        std::vector<float> seen;
    };
    const auto& witness = crate.Add<Witness>();
    body.velocity.x = 10;
    game.Step(3);
    // However long the frame, the crate must move by 10 times its length, such as 0.333 for the
    // first. It is still falling throughout, so the floor does not slow it.
    for (const float seconds : {1 / 30.0f, 1 / 45.0f, 1 / 60.0f, 1 / 60.0f, 1 / 45.0f, 1 / 144.0f}) {
        const float before = crate.Position().x;
        game.App().StepSimulated(seconds);
        EXPECT_NEAR(crate.Position().x - before, 10 * seconds, 1e-4f);
    }
    for (float expected = 0; const float x : witness.seen) {
        EXPECT_NEAR(x, expected, 1e-4f);
        expected += 10 * kPhysicsStep;
    }
}

TEST_F(PhysicsTest, MovingTheObjectMovesTheBodyWithNoFrameBetween) {
    game.Step(4);
    crate.SetPosition({100, 5, 0});
    for (int frame = 0; frame < 6; ++frame) {
        game.Step();
        EXPECT_FLOAT_EQ(crate.Position().x, 100);
    }
    EXPECT_LT(crate.Position().y, 5);
}

TEST_F(PhysicsTest, ListenersMayHideMoveAndDestroyThings) {
    body.onTriggerEnter.Connect(crate, [&](Collider& gate) {
        gate.Object().SetActive(false);
        gate.Object().Destroy();
        // Past the gate and 5 short of the wall. An x near 7 in the hit then shows that the
        // contact was worked out from the new place.
        crate.SetPosition({7, 5, 15});
    });
    body.onCollisionEnter.Connect(crate, [&](const Collision& hit) {
        EXPECT_NEAR(hit.point.x, 7, 0.6f);
        hit.other->Object().Destroy();
        crate.SetActive(false);
        crate.Destroy();
    });
    body.velocity.z = 50;
    // After this, crate and body refer to destroyed things, so nothing below may touch them.
    game.Run(1);
    EXPECT_EQ(met, (Names{"gate", "wall"}));
    EXPECT_EQ(Cast({{7, 5, 0}, kForward, 30}), "nothing");
}

}  // namespace
}  // namespace engine
