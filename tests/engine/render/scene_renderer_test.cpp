#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "art/geometry/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "support/test_game.h"

namespace engine {
namespace {

using Blend = Material::Blend;
using testing::HasSubstr;

constexpr int kSide = 64;
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kNothing{0, 0, 0, 255};
constexpr Color kRedPaint{1, 0, 0, 1};
constexpr Color kBluePaint{0, 0, 1, 1};

/// A square of side 2 that faces -z, with a picture's top left corner at its own.
MeshPtr Square() {
    return std::make_shared<Mesh>(MeshData{.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                                           .normals = std::vector(4, -kForward),
                                           .uvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}},
                                           .indices = {0, 1, 2, 0, 2, 3}});
}

MaterialPtr Look(std::string shader, Color color, Blend blend = Blend::Opaque) {
    auto material = std::make_shared<Material>(Material{.shader = std::move(shader), .blend = blend});
    material->Set("_Color", color);
    return material;
}

/// A camera at the origin with a right angle of view, in the dark.
struct Studio : test::TestGame {
    explicit Studio(const std::string& objects = "")
        : TestGame("- {name: Eye, tag: MainCamera, Camera: {fieldOfView: 90}}\n"
                   "- {name: Air, Environment: {background: '#000000'}}\n" + objects,
                   [](app::ApplicationSetup& setup) {
                       setup.screen = app::ApplicationSetup::Screen::Offscreen;
                       setup.size = {kSide, kSide};
                   }) {}

    MeshRenderer& Place(Vec3 position, MaterialPtr material, MeshPtr mesh = Square()) {
        SceneObject& object = World().CreateObject("Shape");
        object.local.position = position;
        auto& renderer = object.Add<MeshRenderer>();
        renderer.mesh = std::move(mesh);
        renderer.materials = {std::move(material)};
        return renderer;
    }

    Pixel Middle() { return App().Screenshot().At(kSide / 2, kSide / 2); }
    RenderSettings& Settings() { return App().Service<RenderSettings>(); }
};

TEST(SceneRenderer, ShowsFrontsOnlyWithXRightAndYUpEvenWhenMirrored) {
    Studio studio;
    SceneObject& square = studio.Place({2, 2, 4}, Look("unlit", kRedPaint)).Object();
    EXPECT_EQ(studio.App().Screenshot().At(48, 16), kRed);

    square.local.scale.x = -1;
    EXPECT_EQ(studio.App().Screenshot().At(48, 16), kRed);

    square.local.rotation = AngleAxis(180, kUp);
    EXPECT_EQ(studio.App().Screenshot().At(48, 16), kNothing);

    square.Get<MeshRenderer>()->materials[0]->doubleSided = true;
    EXPECT_EQ(studio.App().Screenshot().At(48, 16), kRed);
}

TEST(SceneRenderer, EveryShaderBuildsWithAndWithoutItsOptions) {
    Studio studio;
    const auto picture = std::make_shared<Texture>(Pixmap(2, 2, kBlue));
    for (const char* shader :
         {"surface", "matte", "unlit", "car_paint", "car_glass", "lamp_shade", "shadow", "underglow", "flare"}) {
        studio.Place({0, 0, 4}, Look(shader, kWhite));
        Material& full = *studio.Place({0, 0, 4}, Look(shader, kWhite)).materials[0];
        for (const char* name : {"_MainTex", "_DecalTex", "_MarkingsTex"}) full.Set(name, picture);
        full.Set("_Cutoff", 0.5f);
    }
    studio.Middle();
    EXPECT_EQ(studio.TakeFault(), "");
}

}  // namespace
}  // namespace engine
