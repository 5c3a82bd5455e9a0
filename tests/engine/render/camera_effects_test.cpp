/*
 * Photographs flat squares on black through an offscreen camera and compares the pictures with and
 * without post-processing, background blur and motion blur. Studio builds the scene; a test places
 * squares in it, takes a plain Picture, adds an effect to the camera and takes another. The places
 * of the pixels looked at follow from the geometry: at 4 m the view is 8 m wide over 128 pixels,
 * which makes 16 pixels to the metre.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/render/background_blur.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/motion_blur.h"
#include "engine/render/post_processing.h"
#include "support/test_game.h"

namespace engine {
namespace {

constexpr int kSide = 128;
constexpr int kMiddle = kSide / 2;
constexpr Pixel kDark{0, 0, 0, 255};

// From 0 for black to 1 for white, with the three channels weighing the same and alpha left out.
float Level(Pixel pixel) { return (pixel.r + pixel.g + pixel.b) / (3 * 255.0f); }

struct Spread {
    float mean = 0;
    float deviation = 0;
};

// Mean and standard deviation of the levels, in two passes because the second needs the finished
// mean. An empty picture would divide by zero.
Spread Measure(const Pixmap& picture) {
    Spread spread;
    for (const Pixel pixel : picture.pixels) spread.mean += Level(pixel);
    spread.mean /= static_cast<float>(picture.pixels.size());
    for (const Pixel pixel : picture.pixels) spread.deviation += std::pow(Level(pixel) - spread.mean, 2.0f);
    spread.deviation = std::sqrt(spread.deviation / static_cast<float>(picture.pixels.size()));
    return spread;
}

/// The main camera at the origin with a right angle of view, looking at squares on black. At 4 m, a square of
/// side 2 fills a quarter of the view's width.
struct Studio : test::TestGame {
    Studio()
        : TestGame(
              "- {name: Eye, tag: MainCamera, Camera: {fieldOfView: 90}}\n"
              "- {name: Air, Environment: {background: '#000000'}}\n",
              [](app::ApplicationSetup& setup) {
                  setup.screen = app::ApplicationSetup::Screen::Offscreen;
                  setup.size = {kSide, kSide};
              }) {}

    MeshRenderer& Place(Vec3 position, float side, Color color) {
        SceneObject& object = World().CreateObject("Square");
        object.local.position = position;
        // The mesh reaches from -1 to 1, so half the side is the scale.
        object.local.scale = Vec3(side / 2);
        auto& renderer = object.Add<MeshRenderer>();
        renderer.mesh =
            std::make_shared<Mesh>(MeshData{.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                                            .normals = std::vector(4, -kForward),
                                            .indices = {0, 1, 2, 0, 2, 3}});
        auto material = std::make_shared<Material>(Material{.shader = "unlit"});
        material->Set("_Color", color);
        renderer.materials = {std::move(material)};
        return renderer;
    }

    /// Grey patches from dark to light, and a white spot in the middle.
    void Furnish() {
        for (int patch = 0; patch < 4; ++patch) {
            // Levels 0.15, 0.3, 0.45 and 0.6 at x = -3, -1, 1 and 3.
            const float shade = 0.15f + 0.15f * static_cast<float>(patch);
            Place({-3 + 2 * static_cast<float>(patch), 2.5f, 4}, 1.8f, Color{shade, shade, shade, 1});
        }
        Place({0, 0, 4}, 0.6f, kWhite);
    }

    SceneObject& Eye() { return Object("Eye"); }
    Pixmap Picture() { return App().Screenshot(); }
};

TEST(CameraEffects, EachOneSwitchedOffLeavesThePictureAsDrawnAtEveryQuality) {
    Studio studio;
    studio.Furnish();
    studio.Object("Square").Get<MeshRenderer>()->smoothed = true;
    for (const int quality : {1, 2, 3}) {
        studio.App().Service<RenderSettings>().quality = quality;
        const Pixmap plain = studio.Picture();
        // Added anew for each quality and destroyed at the end of the round, so that the next
        // plain picture is taken without them.
        std::vector<Component*> effects{&studio.Eye().Add<PostProcessing>(), &studio.Eye().Add<MotionBlur>(),
                                        &studio.Eye().Add<BackgroundBlur>()};
        for (Component* effect : effects) effect->SetEnabled(false);
        // There and back, so that an effect that still followed the camera would have movement to
        // smear.
        studio.Eye().local.position.x = 0.5f;
        studio.Step();
        studio.Eye().local.position.x = 0;
        studio.Step();
        EXPECT_EQ(studio.Picture().pixels, plain.pixels) << quality;
        for (Component* effect : effects) effect->Destroy();
        studio.Step();
    }
}

TEST(CameraEffects, BloomBrightensAroundWhatIsBrightAndNotAroundWhatIsDark) {
    Studio studio;
    studio.Furnish();
    const Pixmap plain = studio.Picture();
    auto& post = studio.Eye().Add<PostProcessing>();
    // Leaves the bloom as the change to look for.
    post.contrast = 0;
    const Pixmap glowing = studio.Picture();

    // The spot reaches 5 pixels each way from the middle; the darkest patch is at the top left.
    const Pixel nearSpot = glowing.At(kMiddle + 10, kMiddle);
    EXPECT_EQ(plain.At(kMiddle + 10, kMiddle), kDark);
    EXPECT_GT(Level(nearSpot), 0.02f);
    EXPECT_EQ(glowing.At(kMiddle, kMiddle), plain.At(kMiddle, kMiddle));
    // Column 8 and row 26 are within the darkest patch, which covers about 2 to 30 across and 10
    // to 38 down.
    const int nearDarkPatch = 26;
    EXPECT_EQ(glowing.At(8, nearDarkPatch), plain.At(8, nearDarkPatch));

    post.bloom = false;
    EXPECT_EQ(studio.Picture().pixels, plain.pixels);
}

TEST(CameraEffects, ContrastSpreadsTheLevelsAndBrightnessMovesThem) {
    struct Case {
        float contrast, brightness;
        int meanChange, spreadChange;  // Down, up or, for 0, either.
    };
    // The first case, for example, asks for a wider spread and leaves the mean unchecked.
    constexpr Case kCases[] = {{0.3f, 0, 0, 1}, {-0.3f, 0, 0, -1}, {0, 0.3f, 1, 0}, {0, -0.3f, -1, 0}};
    Studio studio;
    // A grey wall behind the patches: at 6 m the view is 12 wide, so a side of 20 fills it, and
    // its middling level has room to move both ways.
    studio.Place({0, 0, 6}, 20, Color{0.5f, 0.5f, 0.5f, 1});
    studio.Furnish();
    const Spread plain = Measure(studio.Picture());
    auto& post = studio.Eye().Add<PostProcessing>();
    post.bloom = false;
    for (const Case& test : kCases) {
        post.contrast = test.contrast;
        post.brightness = test.brightness;
        const Spread graded = Measure(studio.Picture());
        // Changes within 0.01 count as none.
        const auto direction = [](float change) { return change > 0.01f ? 1 : change < -0.01f ? -1 : 0; };
        if (test.spreadChange != 0) {
            EXPECT_EQ(direction(graded.deviation - plain.deviation), test.spreadChange) << test.contrast;
        }
        if (test.meanChange != 0) {
            EXPECT_EQ(direction(graded.mean - plain.mean), test.meanChange) << test.brightness;
        }
    }
}

TEST(CameraEffects, BackgroundBlurSoftensAnEdgeButKeepsWhatIsBroad) {
    Studio studio;
    studio.Place({2, 0, 4}, 4, kWhite);  // Fills the right half of the view.
    const Pixmap sharp = studio.Picture();
    studio.Eye().Add<BackgroundBlur>();
    const Pixmap blurred = studio.Picture();

    // The rise in level across the edge, from 3 pixels left of the middle to 2 right of it. A blur
    // spreads the rise over more pixels and so makes this smaller.
    const auto step = [](const Pixmap& picture) {
        return Level(picture.At(kMiddle + 2, kMiddle)) - Level(picture.At(kMiddle - 3, kMiddle));
    };
    EXPECT_GT(step(sharp), 0.95f);
    EXPECT_LT(step(blurred), 0.6f);
    // This pixel and the next are each 44 from the edge, too far for the blur to mix the two sides
    // much.
    EXPECT_GT(Level(blurred.At(kSide - 20, kMiddle)), 0.95f);
    EXPECT_LT(Level(blurred.At(20, kMiddle)), 0.05f);
}

TEST(CameraEffects, MotionBlurTrailsWhatTheCameraPassesButNotWhatMovesWithIt) {
    Studio studio;
    studio.Furnish();
    SceneObject& rider = studio.Place({0, -2, 4}, 1, kWhite).Object();
    // As a child of the camera it keeps its place in the view while the camera moves.
    rider.SetParent(studio.Eye());
    auto& blur = studio.Eye().Add<MotionBlur>();
    // Ends with the camera where it began, after a cut and a run of frames that each move it so far.
    const auto film = [&](float metresPerFrame) {
        constexpr int kFrames = 8;
        // For 0.4 this is -3.2, and eight steps lead back to 0. Each step shifts the spot by 0.4 ·
        // 16 = 6.4 pixels.
        studio.Eye().local.position.x = -kFrames * metresPerFrame;
        studio.Step();
        studio.Picture();
        for (int frame = 0; frame < kFrames; ++frame) {
            studio.Eye().local.position.x += metresPerFrame;
            studio.Step();
            studio.Picture();
        }
        // A second picture of the last frame, with no Step between; the trail has to survive it.
        return studio.Picture();
    };
    blur.SetEnabled(false);
    // The references take the same path with the blur switched off.
    const Pixmap still = film(0);
    const Pixmap sharp = film(0.4f);
    blur.SetEnabled(true);
    EXPECT_EQ(film(0).pixels, still.pixels);
    const Pixmap moving = film(0.4f);

    // Moving right, the camera leaves the spot's trail on its right; ahead of it the view is as sharp.
    EXPECT_GT(Level(moving.At(kMiddle + 14, kMiddle)), Level(sharp.At(kMiddle + 14, kMiddle)) + 0.05f);
    EXPECT_EQ(moving.At(kMiddle - 20, kMiddle), kDark);
    // The rider reaches 8 pixels each way from the middle, 32 below it.
    for (const int x : {kMiddle, kMiddle + 7, kMiddle + 9, kMiddle + 12})
        EXPECT_NEAR(Level(moving.At(x, kMiddle + 32)), Level(sharp.At(x, kMiddle + 32)), 0.02f) << x;
}

}  // namespace
}  // namespace engine
