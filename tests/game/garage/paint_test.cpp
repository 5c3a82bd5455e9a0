/*
 * Tests painting on a car at two levels. PaintTexture calls the paintable texture itself: it
 * activates, stamps, saves, loads and leaves, then compares whole pixel buffers with ones taken
 * earlier. DecalBrushPointer posts pointer events and lets the brush in the scene do the stamping.
 * A saved painting is followed to two places, a PNG file under the data directory and a base64
 * copy in the preferences, both under one name. Activate must come before a stamp or a look at the
 * layers, because Disactive takes them away.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/files.h"
#include "engine/core/image_file.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/data/data_manager.h"
#include "game/garage/paint/vorn_paint_decal.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/game_config.h"
#include "game/shell/scene_names.h"
#include "platform/storage/base64.h"
#include "platform/storage/file_system.h"
#include "platform/storage/preferences.h"
#include "support/test_game.h"

namespace game {
namespace {

using engine::Pixel;
using engine::Pixmap;
using engine::Vec3;

constexpr const char* kCar = "toyota_trueno_ae86";
constexpr Pixel kRed{220, 20, 30, 255};

platform::DecalBrush RedBrush() {
    platform::DecalBrush brush;
    // Brush colours run from 0 to 1, so 220 becomes about 0.863. A fully covered texel has to come
    // back as exactly kRed, since CountPainted compares for equality and leaves out blended edges.
    brush.color = {kRed.r / 255.0f, kRed.g / 255.0f, kRed.b / 255.0f, 1};
    brush.size = 0.6f;
    return brush;
}

/// Stamps on the right door, in the body's own space.
void StampOnTheDoor(VornPaintableTexture& texture, const platform::DecalBrush& brush, bool mirrored = false) {
    const auto surface = texture.Paintable()->Surface(1024, 1024);
    // The ray starts at x = 4, outside the body, and runs back towards it, so it meets the car on
    // its right side.
    const auto hit = surface->Aim(Vec3(4, 0.6f, 0), -engine::kRight);
    // A failed ASSERT returns from this helper and not from the test that called it, so tests such
    // as SavedPaintingComesBackWhole count red texels themselves.
    ASSERT_TRUE(hit);
    texture.Stamp(platform::DecalProjector::Aim(brush, hit->point, hit->normal, engine::kUp), brush,
                  mirrored);
}

std::size_t CountPainted(const Pixmap& paint, Pixel color) {
    return static_cast<std::size_t>(std::ranges::count(paint.pixels, color));
}

/// The garage's first car in the main menu, with the data store's edit copy of its look on decal slot 3.
class PaintTexture : public testing::Test {
protected:
    PaintTexture() {
        game.RunToScene(kMainMenuScene);
        data.SetTempCarSkinData(kCar);
        data.TempSetCarVinylTexture(kCar, 3);
    }

    VornPaintableTexture& Texture() { return *game.Object(kCar).Get<VehicleManager>()->vornPaintableTexture; }
    platform::Preferences& Preferences() { return game.App().Service<platform::Preferences>(); }
    std::filesystem::path FileOf(const std::string& name) {
        return game.App().Service<GameConfig>().dataDirectory / "Livery" / (name + ".png");
    }

    test::TestGame game;
    // Members are initialised in the order written, so the instance is fetched once the game
    // exists.
    DataManager& data = *DataManager::Instance();
    // Built from the same slot 3 as the edit copy; Activate is expected to arrive at this name by
    // itself.
    const std::string saveName = DecalSaveName(kCar, 3);
};

TEST_F(PaintTexture, SavedPaintingComesBackWhole) {
    VornPaintableTexture& texture = Texture();
    texture.Activate();
    ASSERT_TRUE(texture.IsActivated());
    EXPECT_EQ(texture.saveName, saveName);
    StampOnTheDoor(texture, RedBrush());
    const Pixmap painted = texture.Layers()->Paint();
    // Without this check the comparisons below would also pass for a painting that was never
    // stamped.
    ASSERT_GT(CountPainted(painted, kRed), 5000u);

    texture.Save();
    const auto file = engine::ReadFile(FileOf(saveName));
    ASSERT_TRUE(file);
    EXPECT_EQ(engine::DecodePicture(*file).pixels, painted.pixels);
    // The copy is held to the file's very bytes, which is stricter than the pixel comparison
    // above.
    EXPECT_EQ(platform::DecodeBase64(Preferences().GetString(saveName)), *file);

    // Disactive drops the layers, so the picture seen after the next Activate has to come from
    // storage.
    texture.Disactive();
    texture.Activate();
    EXPECT_EQ(texture.Layers()->Paint().pixels, painted.pixels);
}

TEST_F(PaintTexture, LeavingUnsavedDropsThePainting) {
    VornPaintableTexture& texture = Texture();
    texture.Activate();
    const Pixmap before = texture.Layers()->Paint();
    StampOnTheDoor(texture, RedBrush());
    texture.Disactive();
    EXPECT_FALSE(texture.Layers());
    // With no layers there is nothing to write, so this call must leave no file behind.
    texture.Save();
    EXPECT_FALSE(exists(FileOf(saveName))) << "a painting that is not active was saved";

    texture.Activate();
    EXPECT_EQ(texture.Layers()->Paint().pixels, before.pixels);
    EXPECT_FALSE(texture.Undo()) << "a step outlived the painting";
}

// A slot whose copy is gone, such as one just cleared, or damaged, must not go on showing the painting of the
// slot before it, nor let its steps be undone there: it starts again from the start fill.
TEST_F(PaintTexture, AMissingOrDamagedCopyStartsAfreshFromTheStartFill) {
    // With the copy gone, Activate shows the start fill, which then serves as the reference for
    // each case below.
    Preferences().DeleteKey(saveName);
    VornPaintableTexture& texture = Texture();
    texture.Activate();
    const Pixmap start = texture.Layers()->Paint();
    for (const std::optional<std::string>& copy :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("not base64 at all!"),
          std::optional(platform::EncodeBase64("\x89PNG\r\n\x1a\n damaged")),
          std::optional(platform::EncodeBase64(std::string(5000, '\xff')))}) {
        // Each round stamps anew, so Load has both old paint and an undo step to throw away.
        // Otherwise a later case could pass on the clean state left by an earlier one.
        StampOnTheDoor(texture, RedBrush());
        ASSERT_GT(CountPainted(texture.Layers()->Paint(), kRed), 5000u);
        if (copy) {
            Preferences().SetString("other", *copy);
        } else {
            Preferences().DeleteKey("other");
        }
        texture.Load("other");
        // The label is cut to 20 characters because the longest copy, 5000 bytes in base64, runs
        // to 6668.
        const std::string what = copy ? copy->substr(0, 20) : "no copy";
        EXPECT_EQ(texture.Layers()->Paint().pixels, start.pixels) << what;
        EXPECT_FALSE(texture.Undo()) << what << ": a step of the slot before can be undone";
    }

    // A slot whose file outlived its copy goes on from the file.
    const Pixmap picture(16, 16, kRed);
    // The last round left an undecodable copy under this name, so the red can come from the file
    // alone.
    game.App().Service<platform::FileSystem>().WriteWhole(FileOf("other"), EncodePng(picture));
    texture.Load("other");
    EXPECT_EQ(CountPainted(texture.Layers()->Paint(), kRed), 1024u * 1024u);
}

TEST_F(PaintTexture, StoredDecalOfAnotherSizeIsStretchedOverThePainting) {
    // Slot 5 gets a preferences copy and no file. The 16 by 8 picture must grow 64 times across
    // and 128 times down, and one flat colour stays exact through any such stretch.
    Preferences().SetString(DecalSaveName(kCar, 5), platform::EncodeBase64(EncodePng(Pixmap(16, 8, kRed))));
    VornPaintableTexture& texture = Texture();
    texture.Activate();
    texture.Load(DecalSaveName(kCar, 5));
    EXPECT_EQ(texture.saveName, DecalSaveName(kCar, 5));
    EXPECT_EQ(CountPainted(texture.Layers()->Paint(), kRed), 1024u * 1024u);
}

TEST_F(PaintTexture, CapturedPaintingIsStoredLaterAsItWasAndWithoutTheEditor) {
    VornPaintableTexture& texture = Texture();
    texture.Activate();
    StampOnTheDoor(texture, RedBrush());
    const Pixmap paid = texture.Layers()->Paint();
    const std::function<void()> store = texture.Capture();

    platform::DecalBrush blue = RedBrush();
    // Blue goes over the same spot, so a capture that read the live layers when it stores would
    // write blue instead of the red painting.
    blue.color = {0, 0, 1, 1};
    StampOnTheDoor(texture, blue);
    texture.Disactive();
    // The editor is closed and the car switched off for a frame, so the stored function must bring
    // its own pixels and slot name.
    game.Object(kCar).SetActive(false);
    game.Step();

    store();
    const auto file = engine::ReadFile(FileOf(saveName));
    ASSERT_TRUE(file);
    EXPECT_EQ(engine::DecodePicture(*file).pixels, paid.pixels);
}

/// A car on the ground, a camera looking at its right side, the decal brush, and a button in a corner.
class DecalBrushPointer : public testing::Test {
protected:
    // The ground box is 1 high and centred at -0.5, so its top lies at height 0. The mirror starts
    // inactive, and stamps stay on one side until a test turns it on.
    static constexpr const char* kScene = R"(
  - {name: Eye, tag: MainCamera, position: [5, 0.7, 0], rotation: [0, -90, 0], Camera: {fieldOfView: 40}}
  - {name: Ground, position: [0, -0.5, 0], BoxCollider: {size: [24, 1, 24]}}
  - prefab: Car/nissan_silvia_s13
  - {name: Brush, VornPaintDecal: {size: 0.5}}
  - {name: Mirror, active: false, VornPaintMirror: {}}
  - Canvas: {}
    children:
      - {name: Corner, Widget: {anchor: bottom-left, size: 300}, Button: {}}
)";

    DecalBrushPointer() {
        game.Step(3);
        texture = game.Object("nissan_silvia_s13").Get<VehicleManager>()->vornPaintableTexture;
        texture->Activate();
        blank = texture->Layers()->Paint();
    }

    /// Where a point of the body shows in the window, in pixels from the bottom left.
    engine::Vec2 PixelOf(Vec3 local) {
        const Vec2 window = game.App().Service<engine::Ui>().Layout().WindowSize();
        const engine::Camera& camera = *engine::Camera::Main(game.World());
        const Vec3 world(texture->Object().WorldMatrix() * engine::Vec4(local, 1));
        const engine::Vec4 clip = camera.ViewProjection(window.x / window.y) * engine::Vec4(world, 1);
        // Dividing by w gives -1 to 1, which is then moved to 0 to 1 and scaled: a clip result of
        // (0, 0) becomes 0.5 and lands in the middle of the window.
        return (engine::Vec2(clip) / clip.w * 0.5f + 0.5f) * window;
    }
    // Each phase gets a frame of its own, so the brush has handled one before the next arrives.
    void Touch(engine::PointerEvent::Phase phase, engine::Vec2 pixel) {
        game.App().Service<engine::Input>().Post(engine::PointerEvent{phase, 7, pixel});
        game.Step();
    }
    // Counts texels that differ in the painting itself, where a preview must not show up.
    std::size_t Changed() {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < blank.pixels.size(); ++i)
            changed += texture->Layers()->Paint().pixels[i] != blank.pixels[i];
        return changed;
    }
    // Counts on the texture that the car shows, which holds the preview as well while a press is
    // aiming.
    std::size_t ShownChanged() {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < blank.pixels.size(); ++i)
            changed += texture->Layers()->Shown()->Pixels().pixels[i] != blank.pixels[i];
        return changed;
    }

    test::TestGame game{kScene};
    engine::Ref<VornPaintableTexture> texture;
    Pixmap blank;
    using Phase = engine::PointerEvent::Phase;
};

TEST_F(DecalBrushPointer, PressAimsWithAPreviewAndTheLiftStampsWhereItPoints) {
    const engine::Vec2 door = PixelOf({0.9f, 0.6f, 0.3f});
    Touch(Phase::Down, door);
    Touch(Phase::Move, door + engine::Vec2(20, 0));
    EXPECT_GT(ShownChanged(), 1000u) << "no preview under the finger";
    EXPECT_EQ(Changed(), 0u) << "aiming painted";

    Touch(Phase::Up, door + engine::Vec2(20, 0));
    const std::size_t stamped = Changed();
    EXPECT_GT(stamped, 1000u);
    EXPECT_EQ(ShownChanged(), stamped) << "the preview stayed after the stamp";

    // Lifted off the car, the stamp is called off.
    Touch(Phase::Down, door);
    // A point 3 units up is above the car, so the lift finds nothing to stamp and both counts stay
    // at the first stamp's.
    Touch(Phase::Move, PixelOf({0, 3, 0}));
    Touch(Phase::Up, PixelOf({0, 3, 0}));
    EXPECT_EQ(Changed(), stamped);
    EXPECT_EQ(ShownChanged(), stamped);
}

TEST_F(DecalBrushPointer, PressOnTheInterfaceNeverPaints) {
    // The corner button lies over the car's tail.
    const engine::Vec2 corner(20, 20);
    // What counts is where the press begins: it goes down on the button, and moving on to the door
    // must not turn it into a stamp.
    Touch(Phase::Down, corner);
    Touch(Phase::Move, PixelOf({0.9f, 0.6f, 0.3f}));
    Touch(Phase::Up, PixelOf({0.9f, 0.6f, 0.3f}));
    EXPECT_EQ(Changed(), 0u);
    EXPECT_EQ(ShownChanged(), 0u);
}

TEST_F(DecalBrushPointer, MirrorRepeatsTheStampOnTheOtherSide) {
    game.Object("Mirror").SetActive(true);
    const engine::Vec2 door = PixelOf({0.9f, 0.6f, 0.3f});
    Touch(Phase::Down, door);
    Touch(Phase::Up, door);

    const auto surface = texture->Paintable()->Surface(1024, 1024);
    std::size_t right = 0, left = 0;
    // The map gives each texel's place on the body, so the sides are told apart by x and not by
    // where they lie in the texture.
    for (const auto& texel : surface->Map().Texels()) {
        if (texture->Layers()->Paint().pixels[texel.pixel] == blank.pixels[texel.pixel]) continue;
        (texel.position.x > 0 ? right : left) += 1;
    }
    EXPECT_GT(right, 1000u);
    // The sides may differ by a tenth: 2000 texels on the right allow 1800 to 2200 on the left.
    EXPECT_NEAR(static_cast<float>(left), static_cast<float>(right), 0.1f * static_cast<float>(right));
}

}  // namespace
}  // namespace game
