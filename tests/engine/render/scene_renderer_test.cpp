/*
 * Draws small scenes offscreen and checks single pixels of the screenshot, along with the frame's
 * counts of draw calls, triangles and things sent. A test sets up a Studio, places squares with a
 * Look, takes a picture with Middle or Screenshot and then reads lastFrame, which tells of the
 * latest picture, so the picture has to come first. Pixel places follow from the right-angled
 * view: at depth d it reaches d each way over 32 pixels, and y in a picture runs down.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/projector.h"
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
        : TestGame(
              "- {name: Eye, tag: MainCamera, Camera: {fieldOfView: 90}}\n"
              "- {name: Air, Environment: {background: '#000000'}}\n" +
                  objects,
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

    // Draws a frame each time, so some tests call it for that alone and ignore the pixel.
    Pixel Middle() { return App().Screenshot().At(kSide / 2, kSide / 2); }
    RenderSettings& Settings() { return App().Service<RenderSettings>(); }
};

TEST(SceneRenderer, ShowsFrontsOnlyWithXRightAndYUpEvenWhenMirrored) {
    Studio studio;
    SceneObject& square = studio.Place({2, 2, 4}, Look("unlit", kRedPaint)).Object();
    // At 4 m there are 8 pixels to the metre, so (2, 2) lands at 32 + 16 = 48 across and 32 − 16 =
    // 16 down.
    EXPECT_EQ(studio.App().Screenshot().At(48, 16), kRed);

    // A negative scale reverses the winding of the triangles, which must not turn the front into a
    // back.
    square.local.scale.x = -1;
    EXPECT_EQ(studio.App().Screenshot().At(48, 16), kRed);

    square.local.rotation = AngleAxis(180, kUp);
    EXPECT_EQ(studio.App().Screenshot().At(48, 16), kNothing);

    square.Get<MeshRenderer>()->materials[0]->doubleSided = true;
    EXPECT_EQ(studio.App().Screenshot().At(48, 16), kRed);
}

TEST(SceneRenderer, BlendsFromTheBackUnlessOrderedAndNeverThroughWhatIsOpaque) {
    Studio studio;
    const auto red = Look("unlit", kRedPaint, Blend::Alpha);
    studio.Place({0, 0, 3}, red);
    studio.Place({0, 0, 5}, Look("unlit", kBluePaint, Blend::Alpha));
    EXPECT_EQ(studio.Middle(), kRed);

    // A lower order is drawn first, so the blue square, though further away, now covers the red.
    red->order = -1;
    EXPECT_EQ(studio.Middle(), kBlue);

    // Hides the blue square at 5, while the red one at 3 stays in front whatever its order.
    studio.Place({0, 0, 4}, Look("unlit", kBlack));
    EXPECT_EQ(studio.Middle(), kRed);
}

TEST(SceneRenderer, FollowsEditsAndGivesEachSubmeshItsMaterial) {
    Studio studio;
    MeshRenderer& renderer = studio.Place({0, 0, 1}, Look("unlit", kRedPaint));
    EXPECT_EQ(studio.App().Screenshot().At(60, 60), kRed);

    renderer.materials.push_back(Look("unlit", kBluePaint));
    // The end at 600 lies far beyond the mesh's 6 indices; the count below shows that no more than
    // its 2 triangles are drawn.
    renderer.mesh->Edit().submeshEnds = {3, 600};
    const Pixmap halves = studio.App().Screenshot();
    EXPECT_EQ(halves.At(4, 4), kRed);
    EXPECT_EQ(halves.At(60, 60), kBlue);
    EXPECT_EQ(studio.Settings().lastFrame.triangles, 2);

    renderer.mesh->Edit().colors.assign(4, kBlack);
    EXPECT_EQ(studio.App().Screenshot().At(60, 60), kNothing);
}

TEST(SceneRenderer, SkipsWhatIsOutOfViewAndTellsItsObject) {
    struct Witness : Component {
        void OnBecameVisible() override { story += '+'; }
        void OnBecameInvisible() override { story += '-'; }
        std::string story;
    };
    Studio studio;
    SceneObject& square = studio.Place({0, 0, 4}, Look("unlit", kRedPaint)).Object();
    const auto& witness = square.Add<Witness>();

    // At 4 m the view reaches 4 each way and the square 1, so at 4.9 its edge still shows and at
    // 5.1 it does not. A sphere around the square, of radius 1.41, would still touch the view
    // there. A position that is not a number counts as out of view.
    const std::pair<Vec3, int> places[] = {{{0, 0, 4}, 1},  {{4.9f, 0, 4}, 1}, {{5.1f, 0, 4}, 0},
                                           {{0, 0, -4}, 0}, {{0, 0, 9e3f}, 0}, {{0, -4.9f, 4}, 1},
                                           {Vec3(NAN), 0}};
    for (const auto& [position, drawCalls] : places) {
        square.local.position = position;
        studio.Middle();
        EXPECT_EQ(studio.Settings().lastFrame.drawCalls, drawCalls) << position.x << " " << position.z;
    }
    // Told when it changes, not in each frame: in, out at 5.1, in again at y = -4.9, and out for
    // the last.
    EXPECT_EQ(witness.story, "+-+-");
}

/// A run of triangles at each of the places along x, each run a pile of squares like `Square`.
MeshPtr Runs(const std::vector<float>& places) {
    MeshData data;
    for (const float x : places) {
        // Two triangles to a square, hence half as many squares as a run has triangles.
        for (std::uint32_t square = 0; square < Mesh::kRunTriangles / 2; ++square) {
            const auto first = static_cast<std::uint32_t>(data.positions.size());
            for (const Vec3& corner : {Vec3(-1, -1, 0), Vec3(-1, 1, 0), Vec3(1, 1, 0), Vec3(1, -1, 0)})
                data.positions.push_back(corner + Vec3(x, 0, 0));
            data.indices.insert(data.indices.end(),
                                {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    return std::make_shared<Mesh>(std::move(data));
}

TEST(SceneRenderer, LeavesOutRunsOfTrianglesThatAreOutOfViewUntilTheMeshChanges) {
    constexpr float kIn = 0;
    constexpr float kOut = 100;
    struct Case {
        std::vector<float> places;
        int drawCalls;
        // Includes runs that are out of view but drawn through: 4 in the second case, for the
        // places 1 to 4.
        int runsDrawn;
    };
    const Case cases[] = {
        {{kIn, kOut, kOut, kOut, kOut, kIn}, 2, 2},  // A long gap is worth a second draw call...
        {{kOut, kIn, kOut, kOut, kIn, kOut}, 1, 4},  // ...a short one is drawn through; the ends never are.
        {{kIn, kIn}, 1, 2},
    };
    for (const auto& [places, drawCalls, runsDrawn] : cases) {
        Studio studio;
        MeshRenderer& renderer = studio.Place({0, 0, 4}, Look("unlit", kRedPaint), Runs(places));
        EXPECT_EQ(studio.Middle(), kRed);
        EXPECT_EQ(studio.Settings().lastFrame.drawCalls, drawCalls) << places.size();
        EXPECT_EQ(studio.Settings().lastFrame.triangles, runsDrawn * Mesh::kRunTriangles) << places.size();

        // Even an edit that changes nothing makes the whole mesh go out in one call, with the runs
        // that are out of view.
        renderer.mesh->Edit();
        EXPECT_EQ(studio.Middle(), kRed);
        EXPECT_EQ(studio.Settings().lastFrame.drawCalls, 1);
        EXPECT_EQ(studio.Settings().lastFrame.triangles, places.size() * Mesh::kRunTriangles);
    }
}

TEST(SceneRenderer, RepeatsTexturesAndCutsOutTheirClearParts) {
    Studio studio;
    Pixmap stripe(8, 1);
    std::fill_n(stripe.pixels.begin(), 4, kRed);
    MeshRenderer& fence = studio.Place({0, 0, 1}, Look("unlit", kWhite));
    // Two repeats over 64 pixels: red from 0 to 16, a gap to 32, and the same again. The samples
    // below are taken in the middle of each part, and blue shows through the gaps.
    for (Vec2& uv : fence.mesh->Edit().uvs) uv *= 2;
    fence.materials[0]->Set(
        "_MainTex", std::make_shared<Texture>(stripe, Texture::Filter::Bilinear, Texture::Wrap::Repeat));
    fence.materials[0]->Set("_Cutoff", 0.5f);
    studio.Place({0, 0, 1.1f}, Look("unlit", kBluePaint));

    const Pixmap picture = studio.App().Screenshot();
    EXPECT_THAT((std::array{picture.At(8, 32), picture.At(24, 32), picture.At(40, 32), picture.At(56, 32)}),
                testing::ElementsAre(kRed, kBlue, kRed, kBlue));
}

TEST(SceneRenderer, PaintIsCoveredByLiveryThenMarkingsThenDecals) {
    Studio studio;
    Material& paint = *studio.Place({0, 0, 4}, Look("car_paint", kRedPaint)).materials[0];
    // Each call leaves its texture on the paint, so the checks build on each other and their order
    // matters. Comparing channels instead of exact colours allows for the paint's shading.
    const auto strongestChannelWith = [&](const char* name, Pixel fill) {
        paint.Set(name, std::make_shared<Texture>(Pixmap(2, 2, fill)));
        const Pixel seen = studio.Middle();
        // Equal channels, as in black or grey, come out as 'b'.
        return seen.r > std::max(seen.g, seen.b) ? 'r' : seen.g > seen.b ? 'g' : 'b';
    };
    EXPECT_EQ(strongestChannelWith("_MarkingsTex", {0, 255, 0, 0}), 'r');
    EXPECT_EQ(strongestChannelWith("_MainTex", kBlue), 'b');
    EXPECT_EQ(strongestChannelWith("_MarkingsTex", {0, 255, 0, 255}), 'g');
    EXPECT_EQ(strongestChannelWith("_DecalTex", kRed), 'r');
}

TEST(SceneRenderer, TintDarkensWhatIsBehindGlass) {
    Studio studio;
    studio.Place({0, 0, 5}, Look("matte", kWhite));
    Material& pane = *studio.Place({0, 0, 4}, Look("", kBlack, Blend::Alpha)).materials[0];
    for (const char* shader : {"car_glass", "lamp_shade"}) {
        pane.shader = shader;
        pane.Set("_Metallic", 0.0f);
        // Measured anew for each shader. Going from 0 to 1 then has to take more than 30 of 255
        // off the white behind.
        const int clear = studio.Middle().g;
        pane.Set("_Metallic", 1.0f);
        EXPECT_LT(studio.Middle().g, clear - 30) << shader;
    }
}

TEST(SceneRenderer, HigherQualitySoftensEdgesAndAnyScaleFillsTheWindow) {
    Studio studio;
    MeshRenderer& square = studio.Place({0, 0, 2}, Look("unlit", kRedPaint));
    // Upright, the edges would lie exactly on pixel borders, 16 from the middle, and have nothing
    // to soften.
    square.Object().local.rotation = AngleAxis(20, kForward);
    square.smoothed = true;
    for (const int quality : {1, 2, 3}) {
        studio.Settings().quality = quality;
        const auto soft = std::ranges::count_if(studio.App().Screenshot().pixels,
                                                [](Pixel pixel) { return pixel.r > 30 && pixel.r < 225; });
        EXPECT_EQ(soft > 40, quality > 1) << quality;
    }

    // 0.4 · 64 = 25.6 is not a whole number of pixels, yet the view still has to fill the window
    // up to its corner.
    studio.Settings().viewScale = 0.4f;
    square.Object().local.position = {1.5f, 1.5f, 2};
    EXPECT_EQ(studio.App().Screenshot().At(60, 3), kRed);
    EXPECT_EQ(studio.Middle(), kNothing);
}

TEST(SceneRenderer, AMirrorShowsTheSceneUpsideDown) {
    Studio studio("- {name: Floor, position: [0, -1, 0], Mirror: {strength: 1, fade: 0}}");
    MeshRenderer& square = studio.Place({0, 1, 4}, Look("unlit", kRedPaint));
    // The mirror at y = -1 puts the image of y = 1 at -3, which at 4 m is 24 pixels below the
    // middle: 32 + 24 = 56.
    EXPECT_EQ(studio.App().Screenshot().At(32, 56), kRed);

    square.reflected = false;
    EXPECT_EQ(studio.App().Screenshot().At(32, 56), kNothing);
}

TEST(SceneRenderer, AShadowLiesCleanlyOnTheSlopeThatItIsGiven) {
    Studio studio("- {name: Car, position: [0, 1, 100], Projector: {size: 200}}");
    SceneObject& slope = studio.Place({0, 0, 100}, Look("unlit", kWhite)).Object();
    slope.local.rotation = AngleAxis(40, kRight);
    slope.local.scale = Vec3(100);
    // The plane of the slope itself, so shadow and surface lie at the same depth. A bright pixel
    // on the diagonal below would mean that the surface shows through.
    studio.Get<Projector>("Car").ground = {{0, 0, 100}, slope.local.rotation * -kForward};

    const Pixmap picture = studio.App().Screenshot();
    for (int i = 24; i < 40; ++i) EXPECT_LT(picture.At(i, i).r, 30) << i;
}

TEST(SceneRenderer, AFlareShinesOnlyTowardsTheCamera) {
    Studio studio("- {name: Lamp, position: [0, 0, 2], Flare: {color: '#FF0000', size: 2}}");
    EXPECT_EQ(studio.Middle(), kNothing);

    studio.Object("Lamp").local.rotation = AngleAxis(180, kUp);
    EXPECT_GT(studio.Middle().r, 150);
}

TEST(SceneRenderer, ABadShaderIsReportedOnceEvenWhileHiddenAndTheRestIsDrawn) {
    Studio studio;
    studio.AssetOverlay().Write("shaders/broken.vert", "#version 300 es\n#include \"common/absent.glsl\"\n");
    SceneObject& broken = studio.Place({0, 0, 3}, Look("broken", kBluePaint)).Object();
    // Hidden before the first picture, so the fault has to come from preparing the shader, not
    // from drawing with it.
    broken.SetActive(false);
    studio.Place({0, 0, 4}, Look("unlit", kRedPaint));
    studio.Middle();
    EXPECT_THAT(studio.TakeFault(), HasSubstr("shaders/common/absent.glsl"));

    broken.SetActive(true);
    // The broken square is nearer, so red shows that it is passed over. Its fault was taken above
    // and must not come a second time.
    EXPECT_EQ(studio.Middle(), kRed);
    EXPECT_EQ(studio.TakeFault(), "");
}

TEST(SceneRenderer, PreparesAHiddenObjectWhenAskedSoThatShowingItSendsNothing) {
    Studio studio;
    studio.Place({0, 0, 9}, Look("unlit", kBluePaint));
    // The first picture prepares what the scene holds by then; the squares placed after it have to
    // be asked for or shown.
    studio.Middle();
    SceneObject& asked = studio.Place({0, 0, 3}, Look("unlit", kRedPaint)).Object();
    SceneObject& unasked = studio.Place({0, 0, 2}, Look("unlit", kBluePaint)).Object();
    asked.SetActive(false);
    unasked.SetActive(false);
    studio.Middle();
    EXPECT_EQ(studio.Settings().lastFrame.sent, 0);

    studio.Settings().toPrepare.emplace_back(&asked);
    // Prepared but still hidden, so the blue square at 9 is what shows.
    EXPECT_EQ(studio.Middle(), kBlue);
    EXPECT_EQ(studio.Settings().lastFrame.sent, 1);
    EXPECT_TRUE(studio.Settings().toPrepare.empty());

    asked.SetActive(true);
    EXPECT_EQ(studio.Middle(), kRed);
    EXPECT_EQ(studio.Settings().lastFrame.sent, 0);

    unasked.SetActive(true);
    // This blue comes from the square at 2, in front of the red one.
    EXPECT_EQ(studio.Middle(), kBlue);
    EXPECT_EQ(studio.Settings().lastFrame.sent, 1);
}

TEST(SceneRenderer, ACameraThatTakesOverDoesNotPrepareTheSceneAgain) {
    Studio studio;
    MeshRenderer& hidden = studio.Place({0, 0, 3}, Look("unlit", kRedPaint));
    hidden.Object().SetActive(false);
    studio.Middle();
    // Gives the hidden mesh something to send, which would be counted below if the new camera
    // prepared the scene again.
    hidden.mesh->Edit().colors.assign(4, kWhite);

    // As each car in the garage brings its own camera.
    SceneObject& other = studio.World().CreateObject("OtherEye");
    other.tag = "MainCamera";
    other.Add<Camera>().fieldOfView = 90;
    studio.Object("Eye").SetActive(false);
    studio.Middle();
    EXPECT_EQ(studio.Settings().lastFrame.sent, 0);

    hidden.Object().SetActive(true);
    EXPECT_EQ(studio.Middle(), kRed);
    EXPECT_EQ(studio.Settings().lastFrame.sent, 1);
}

TEST(SceneRenderer, ASceneThatNamesAnUnknownShaderDoesNotLoad) {
    // Here the scene's own text names the shader, so loading throws; for a look made in code the
    // fault is kept for TakeFault.
    EXPECT_THAT([] { test::TestGame("- {name: Car, MeshRenderer: {materials: [{shader: velvet}]}}"); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("unknown shader 'velvet'")));
}

TEST(SceneRenderer, TheShowroomSurroundsTheCamera) {
    Studio studio("- prefab: showroom");
    studio.Object("Air").SetActive(false);
    studio.Object("Eye").local.position.y = 1.5f;
    for (const float heading : {0.0f, 100.0f, 250.0f}) {
        studio.Object("Eye").local.rotation = AngleAxis(heading, kUp);
        const Pixmap picture = studio.App().Screenshot();
        // Row 30 is just above the horizon at 32, while row 60 looks about 41° down.
        EXPECT_GT(picture.At(32, 30).b, 10) << "the wall";
        EXPECT_GT(picture.At(32, 60).b, 30) << "the floor";
    }
}

}  // namespace
}  // namespace engine
