/*
 * Builds wheels from their parameters and checks which child parts exist, which mesh each part
 * shows and how large it is in the world. UpdateWheels is the lighter rebuild, which leaves the
 * hub alone and removes no part, while UpdateWheel is the full one. A part has a mesh of its own
 * and a renderer that may show another wheel's, so tests choose carefully between the two. Where
 * parts are expected to go, the game is stepped before the children are counted.
 */
#include "game/race/wheels/rotavel.h"

#include <gtest/gtest.h>

#include "art/geometry/mesh_builder.h"
#include "support/log_capture.h"
#include "support/test_game.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

Names ChildrenOf(const Rotavel& wheel) {
    Names names;
    for (const SceneObject& child : wheel.Object().Children()) names.push_back(child.Name());
    // Sorting frees the comparisons from the order in which parts were created.
    std::ranges::sort(names);
    return names;
}

// The mesh is taken from the renderer, so the bounds are those of what is shown, even if it
// belongs to another wheel. Each vertex is transformed on its own, which keeps the box tight under
// rotation.
engine::Bounds WorldBounds(const Rotavel::Part& part) {
    const engine::Mat4 toWorld = part.renderer->Object().WorldMatrix();
    engine::Bounds bounds;
    // The fourth component of 1 makes the matrix apply its translation as well.
    for (const Vec3& v : part.renderer->mesh->Data().positions) bounds.Enclose(toWorld * engine::Vec4(v, 1));
    return bounds;
}

/// Fills the space that the game's spoke sets are modelled in.
engine::MeshPtr SpokeSet() {
    art::MeshBuilder builder;
    // The box runs from 0 to 0.06 in x and is 0.4572 across, which is 18 inches. A rim of 15
    // inches therefore needs a scale of 15/18.
    builder.Box({0.03f, 0, 0}, {0.06f, 0.4572f, 0.4572f}, {});
    return std::make_shared<engine::Mesh>(builder.Take());
}

class RotavelTest : public testing::Test {
protected:
    test::TestGame game{
        "- {name: wheel, MeshRenderer: {}, Rotavel: {TireCreation: true,"
        "   TireMaterial: {shader: unlit}, CenterMaterial: {doubleSided: true}}}"};
    Rotavel& wheel = game.Get<Rotavel>("wheel");
};

TEST_F(RotavelTest, EnablingAgainReusesThePartsAndTheirMeshes) {
    // The pointer is kept from before the switch, so the later comparison proves that it is the
    // same mesh and not an equal one.
    const engine::MeshPtr rim = wheel.Rim.renderer->mesh;
    wheel.CreateBolts = false;
    wheel.SetEnabled(false);
    wheel.SetEnabled(true);
    game.Step();

    EXPECT_EQ(ChildrenOf(wheel), (Names{"Bolts", "Center", "Rim", "Spokes", "Tire"}));
    EXPECT_EQ(wheel.Rim.renderer->mesh, rim);
    EXPECT_EQ(rim->name, "Rim Mesh");
    // Nine rings of eleven vertices make 99; each ring repeats its first vertex at the seam.
    EXPECT_EQ(rim->Data().tangents.size(), 99u);
    // Switching bolts off empties their mesh but keeps the child, which still appears in the list
    // above.
    EXPECT_TRUE(wheel.Bolts.renderer->mesh->Data().positions.empty());
    EXPECT_EQ(wheel.Tire.renderer->materials.at(0)->shader, "unlit");
    EXPECT_TRUE(wheel.Center.renderer->materials.at(0)->doubleSided);
}

TEST_F(RotavelTest, OnlyTheFullRebuildTouchesTheHubAndRemovesParts) {
    // These are copies of the vertices, so a rebuild in place cannot change them along with the
    // mesh.
    const auto hub = wheel.Center.mesh->Data().positions;
    const auto tire = wheel.Tire.mesh->Data().positions;
    wheel.RimDiameter = 15;
    wheel.CenterRadius = 0.1f;
    wheel.TireCreation = false;
    wheel.ExternalSpokesMesh = SpokeSet();
    wheel.UpdateWheels();
    // A 15 inch rim has a radius of 0.1905, and its guard stands 0.015 higher, which gives 0.2055.
    EXPECT_NEAR(WorldBounds(wheel.Rim).max.y, 0.2055f, 1e-5f);
    EXPECT_NEAR(wheel.Spokes.renderer->Object().local.scale.y, 15.0f / 18, 1e-5f);
    // CenterRadius and TireCreation have both changed by now, yet the lighter rebuild leaves hub
    // and tyre as they were.
    EXPECT_EQ(wheel.Center.mesh->Data().positions, hub);
    EXPECT_EQ(wheel.Tire.mesh->Data().positions, tire);

    wheel.UpdateWheel();
    game.Step();
    // The tyre goes because its creation is off, and the hub goes while a complete spoke set is in
    // use. It returns below once the set is cleared.
    EXPECT_EQ(ChildrenOf(wheel), (Names{"Bolts", "Rim", "Spokes"}));

    wheel.ExternalSpokesMesh = nullptr;
    wheel.UpdateWheel();
    // The built-in spokes are made to size, so the scale left by the external set has to be put
    // back to 1.
    EXPECT_EQ(wheel.Spokes.renderer->Object().local.scale, Vec3(1));
    EXPECT_NEAR(WorldBounds(wheel.Center).max.y, 0.1f, 1e-5f);
}

TEST_F(RotavelTest, CombinesAllButTheTyreInOrder) {
    wheel.KeepAllObjectsSeparate = false;
    wheel.UpdateWheel();
    game.Step();
    EXPECT_EQ(ChildrenOf(wheel), Names{"Tire"});

    // Looking up each index gives the triangles' corners in drawing order. Joined meshes have
    // shifted indices, so comparing corners checks shape and order without depending on those
    // shifts.
    const auto corners = [](std::initializer_list<const engine::MeshData*> meshes) {
        std::vector<Vec3> points;
        for (const engine::MeshData* mesh : meshes) {
            for (const std::uint32_t index : mesh->indices) points.push_back(mesh->positions.at(index));
        }
        return points;
    };
    auto& own = game.Get<engine::MeshRenderer>("wheel");
    EXPECT_EQ(corners({&own.mesh->Data()}),
              corners({&wheel.Center.arrays, &wheel.Spokes.arrays, &wheel.Rim.arrays, &wheel.Bolts.arrays}));

    wheel.KeepAllObjectsSeparate = true;
    // Going from combined back to separate parts needs the full rebuild; the lighter one refuses
    // with an exception.
    EXPECT_THROW(wheel.UpdateWheels(), std::logic_error);
    wheel.UpdateWheel();
    EXPECT_EQ(own.mesh, nullptr);
    EXPECT_EQ(ChildrenOf(wheel).size(), 5u);
}

TEST_F(RotavelTest, BuildsOnlyTheTyreEvenWithASpokeSet) {
    wheel.OnlyTireCreation = true;
    wheel.ExternalSpokesMesh = SpokeSet();
    wheel.UpdateWheel();
    // The second rebuild shows that repeating it adds no further child.
    wheel.UpdateWheel();
    game.Step();
    EXPECT_EQ(ChildrenOf(wheel), Names{"Tire"});
    // Fourteen rings of eleven vertices make 154.
    EXPECT_EQ(wheel.Tire.mesh->Data().positions.size(), 154u);
}

TEST(WheelPrefab, KeepsItsSizeAndItsSpokesAtTheOuterLipForEveryRim) {
    test::LogCapture log;
    test::TestGame game(R"(
        - {prefab: cars/wheel, name: left, with: {isRight: false}}
        - {prefab: cars/wheel, name: right, with: {isRight: true}})");
    for (const std::string& line : log.Take()) EXPECT_FALSE(line.starts_with("wheel ring")) << line;

    for (const auto& [name, side] : {std::pair{"left", -1.0f}, {"right", 1.0f}}) {
        // Each pair keeps the outer radius near 0.318: 15 inches gives 0.1905 + 0.128 = 0.3185,
        // and 22 inches gives 0.2794 + 0.038 = 0.3174. Both fit the tolerance of 0.002.
        for (const auto& [inches, tireHeight] : {std::pair{15.0f, 0.128f}, {22.0f, 0.038f}}) {
            auto& wheel = game.Get<Rotavel>(name);
            wheel.RimDiameter = inches;
            wheel.TireHeight = tireHeight;
            wheel.ExternalSpokesMesh = SpokeSet();
            wheel.UpdateWheels();

            EXPECT_LT(glm::distance(WorldBounds(wheel.Tire).max, Vec3(0.12f, 0.318f, 0.318f)), 0.002f);
            // With the set's depth of 0.06, a centre at 0.09 puts its outer face at 0.12, level
            // with the side of the tyre.
            EXPECT_NEAR(WorldBounds(wheel.Spokes).Centre().x, side * 0.09f, 1e-4f);
            EXPECT_NEAR(WorldBounds(wheel.Spokes).max.y, wheel.RimRadius, 1e-4f);
        }
    }
}

TEST(WheelPrefab, WheelsAlikeShowOneMeshAndAWheelThatDiffersItsOwn) {
    test::TestGame game(R"(
        - {prefab: cars/wheel, name: frontLeft, with: {isRight: false}}
        - {prefab: cars/wheel, name: frontRight, with: {isRight: true}}
        - {prefab: cars/wheel, name: rearLeft, with: {isRight: false}}
        - {prefab: cars/wheel, name: rearRight, with: {isRight: true}})");
    const engine::MeshPtr spokeSet = SpokeSet();
    std::vector<Rotavel*> wheels;
    for (const char* name : {"frontLeft", "frontRight", "rearLeft", "rearRight"})
        wheels.push_back(&game.Get<Rotavel>(name));
    // A wheel is offered just those already built in this round, so it has to be shared before it
    // is added to the list. The first wheel finds an empty list and keeps its own meshes, which
    // the later ones then show.
    const auto rebuild = [&](float rearRightInches) {
        std::vector<const Rotavel*> built;
        for (Rotavel* wheel : wheels) {
            wheel->RimDiameter = wheel == wheels[3] ? rearRightInches : 18;
            wheel->ExternalSpokesMesh = spokeSet;
            wheel->UpdateWheels();
            wheel->ShareParts(built);
            built.push_back(wheel);
        }
    };
    rebuild(18);
    // The names are bound to references, so they follow the wheels through the later rebuilds.
    const auto& [frontLeft, frontRight, rearLeft, rearRight] =
        std::tie(*wheels[0], *wheels[1], *wheels[2], *wheels[3]);
    for (const Rotavel* wheel : {&frontRight, &rearLeft, &rearRight}) {
        EXPECT_EQ(wheel->Rim.renderer->mesh, frontLeft.Rim.mesh);
        EXPECT_EQ(wheel->Tire.renderer->mesh, frontLeft.Tire.mesh);
    }
    // A spoke set is mirrored on a right wheel, so only the wheels of a side share one.
    EXPECT_EQ(rearLeft.Spokes.renderer->mesh, frontLeft.Spokes.mesh);
    EXPECT_EQ(rearRight.Spokes.renderer->mesh, frontRight.Spokes.mesh);
    EXPECT_NE(frontRight.Spokes.renderer->mesh, frontLeft.Spokes.mesh);
    EXPECT_NEAR(WorldBounds(rearRight.Spokes).Centre().x, 0.09f, 1e-4f);
    EXPECT_NEAR(WorldBounds(rearLeft.Spokes).Centre().x, -0.09f, 1e-4f);

    // A rebuild that changes nothing leaves the meshes as they were sent.
    const std::uint64_t sentRim = frontLeft.Rim.mesh->Revision();
    const std::uint64_t sentSpokes = frontRight.Spokes.mesh->Revision();
    rebuild(18);
    EXPECT_EQ(frontLeft.Rim.mesh->Revision(), sentRim);
    EXPECT_EQ(frontRight.Spokes.mesh->Revision(), sentSpokes);

    // One wheel of another size goes back to its own rim and tyre, and the others keep theirs.
    rebuild(15);
    EXPECT_EQ(rearRight.Rim.renderer->mesh, rearRight.Rim.mesh);
    EXPECT_EQ(rearRight.Tire.renderer->mesh, rearRight.Tire.mesh);
    EXPECT_EQ(rearLeft.Rim.renderer->mesh, frontLeft.Rim.mesh);
    for (const Rotavel* wheel : {&rearLeft, &rearRight})
        EXPECT_NEAR(WorldBounds(wheel->Rim).max.y, wheel->RimGuardRadius, 1e-4f);
    // Three inches of diameter are 0.0381 of radius, hence the margin of 0.03.
    EXPECT_GT(rearLeft.RimGuardRadius, rearRight.RimGuardRadius + 0.03f);
    // The spokes stay shared across sizes because the size is in the object's scale and not in the
    // vertices.
    EXPECT_EQ(rearRight.Spokes.renderer->mesh, frontRight.Spokes.mesh);
}

}  // namespace
}  // namespace game
