// The skin editor in the real menu scene, played through its buttons and the pointer, with a player signed
// in to a real server: painting with the brush and the mirror, buying it, the slots, and leaving unpaid.
#include <gmock/gmock.h>

#include "art/brushes/brushes.h"
#include "engine/core/files.h"
#include "engine/core/image_file.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/paint/vorn_paint_decal.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/game_config.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"
#include "platform/storage/preferences.h"
#include "playtest/player.h"
#include "support/online_game.h"

namespace game {
namespace {

using engine::Pixmap;
using engine::Vec2;
using Phase = engine::PointerEvent::Phase;

/// Painted texels on the right (x > 0) and the left side of the car, against a picture from before.
std::pair<int, int> PaintedSides(const platform::PaintSurface& surface, const Pixmap& paint,
                                 const Pixmap& before) {
    std::pair<int, int> sides{0, 0};
    for (const auto& texel : surface.Map().Texels()) {
        if (paint.pixels[texel.pixel] == before.pixels[texel.pixel]) continue;
        ++(texel.position.x > 0 ? sides.first : sides.second);
    }
    return sides;
}

test::TestGame::Customise InDirectory(const std::filesystem::path& directory) {
    return [directory](app::ApplicationSetup& setup) { setup.settings.game.dataDirectory = directory; };
}

/// A signed-in player in the garage's skin menu.
class EditorPlayer {
public:
    explicit EditorPlayer(const test::TestGame::Customise& customise = {}) : online(customise) {
        online.SignIn();
        game.RunToScene(kMainMenuScene);
        player.Tap("tutorial_start_close_button");
        player.Tap("menu_garage_button");
        player.Tap("garage_customize_button");
        player.Tap("customize_skin_button");
    }

    VehicleManager& Rig() { return *GarageManager::Instance()->ShownCarObject()->Get<VehicleManager>(); }
    VornPaintableTexture& Texture() { return *Rig().vornPaintableTexture; }
    VornPaintDecal& Brush() { return *Helper::FindTComponentInScene<VornPaintDecal>(); }
    std::string CarName() { return GarageManager::Instance()->CarName(); }
    std::filesystem::path FileOf(const std::string& name) {
        return game.App().Service<GameConfig>().dataDirectory / "Livery" / (name + ".png");
    }

    /// A pixel of the window, near its middle, where a press would land on the car's paint and on no control.
    std::optional<Vec2> PaintedPixel() {
        const Vec2 window = game.App().Service<engine::Ui>().Layout().WindowSize();
        const engine::Camera* camera = engine::Camera::Main(game.World());
        VornPaintable* paintable = Texture().Paintable();
        std::optional<Vec2> best;
        for (int row = 1; row < 24; ++row) {
            for (int column = 1; column < 40; ++column) {
                const Vec2 pixel = window * Vec2(column / 40.0f, row / 24.0f);
                if (game.App().Service<engine::Ui>().Layout().HitTest(pixel)) continue;
                const engine::Mat4 back = glm::inverse(camera->ViewProjection(window.x / window.y));
                const Vec2 ndc = pixel / window * 2.0f - 1.0f;
                const engine::Vec4 near = back * engine::Vec4(ndc, -1, 1),
                                   far = back * engine::Vec4(ndc, 1, 1);
                const engine::Vec3 from = engine::Vec3(near) / near.w;
                if (!paintable->Aim(from, engine::Direction(engine::Vec3(far) / far.w - from))) continue;
                if (!best || glm::distance(pixel, window / 2.0f) < glm::distance(*best, window / 2.0f))
                    best = pixel;
            }
        }
        return best;
    }
    void Touch(Phase phase, Vec2 pixel) {
        game.App().Service<engine::Input>().Post(engine::PointerEvent{phase, 3, pixel});
        game.Step();
    }
    /// A press that aims a little and lifts.
    void PressAt(Vec2 pixel) {
        Touch(Phase::Down, pixel);
        Touch(Phase::Move, pixel + Vec2(4, 0));
        Touch(Phase::Up, pixel + Vec2(4, 0));
    }
    /// The same on the car, where no control lies over it.
    void StampOnTheCar() {
        const auto pixel = PaintedPixel();
        ASSERT_TRUE(pixel) << "no paint of the car is in view";
        PressAt(*pixel);
    }
    void Settle() {
        ASSERT_TRUE(game.RunUntil([&] { return !data.HasTransactionsUnderWay(); }, 10));
    }

    test::OnlineGame online;
    test::TestGame& game = online.game;
    DataManager& data = *DataManager::Instance();
    playtest::Player player{game.App()};
};

class SkinEditor : public testing::Test, public EditorPlayer {};

TEST_F(SkinEditor, EachPaletteShowsAllItsBrushesAndPaintsOnlyWhileTheCameraIsHeld) {
    const std::array tools{"customize_skin_strip_button", "customize_skin_tribal_button",
                           "customize_skin_logo_button"};
    const std::array sets{art::BrushSet::Strip, art::BrushSet::Tribal, art::BrushSet::Logo};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        player.Tap(tools[i]);
        EXPECT_TRUE(Texture().IsActivated());
        int shown = 0;
        for (int j = 0; j < 12; ++j)
            shown += game.Object(fmt::format("customize_vinyl_brush_{}", j)).IsActive();
        EXPECT_EQ(shown, art::BrushCount(sets[i])) << tools[i];
        player.Tap("back_garage_button");
        EXPECT_FALSE(Texture().IsActivated()) << "the painting outlived its editor";
    }

    player.Tap("customize_skin_logo_button");
    const Pixmap before = Texture().Layers()->Paint();
    player.Tap("customize_vinyl_lock_button");
    const auto onTheCar = PaintedPixel();
    ASSERT_TRUE(onTheCar);
    // The camera's touchpad takes the press while the camera may turn.
    player.Tap("customize_vinyl_unlock_button");
    PressAt(*onTheCar);
    EXPECT_EQ(Texture().Layers()->Paint().pixels, before.pixels);
    player.Tap("customize_vinyl_lock_button");
    PressAt(*onTheCar);
    EXPECT_NE(Texture().Layers()->Paint().pixels, before.pixels);
    player.Tap("customize_vinyl_undo_button");
    EXPECT_EQ(Texture().Layers()->Paint().pixels, before.pixels);
}

TEST_F(SkinEditor, BrushToolsChangeTheBrushAndSlotsStopAtTheEnds) {
    player.Tap("customize_skin_strip_button");
    player.Tap("customize_vinyl_turn_left_button");
    player.Tap("customize_vinyl_wider_button");
    player.Tap("customize_vinyl_flip_vertical_button");
    player.Tap("customize_vinyl_fainter_button");
    EXPECT_FLOAT_EQ(Brush().Brush().angle, 15);
    EXPECT_FLOAT_EQ(Brush().Brush().scale.x, 1.15f);
    EXPECT_FLOAT_EQ(Brush().Brush().scale.y, -1);
    EXPECT_FLOAT_EQ(Brush().Brush().opacity, 0.9f);
    player.Tap("customize_vinyl_reset_brush_button");
    EXPECT_FLOAT_EQ(Brush().Brush().angle, 0);
    EXPECT_FLOAT_EQ(Brush().Brush().scale.y, 1);

    for (int i = 0; i < 11; ++i) player.Tap("customize_vinyl_slot_left_button");
    EXPECT_EQ(player.Read("customize_vinyl_slot_value"), "SLOT 0");
    for (int i = 0; i < 11; ++i) player.Tap("customize_vinyl_slot_right_button");
    EXPECT_EQ(player.Read("customize_vinyl_slot_value"), "SLOT 9");
    EXPECT_EQ(Texture().saveName, DecalSaveName(CarName(), 9));
    EXPECT_EQ(data.GetTempCarSkinData().vinylSlotIndex, 9);
}

TEST_F(SkinEditor, TheDecalChooserStoresTheSlotAndClearingEmptiesIt) {
    player.Tap("customize_skin_strip_button");
    player.Tap("customize_vinyl_lock_button");
    StampOnTheCar();
    online.SetServerValue(UserDataIndex::GOLD, 1000);
    player.Tap("customize_vinyl_apply_button");
    Settle();
    const std::string slot = DecalSaveName(CarName(), data.GetTempCarSkinData().vinylSlotIndex);
    ASSERT_TRUE(exists(FileOf(slot)));
    player.Tap("back_garage_button");

    player.Tap("customize_skin_decal_slot_button");
    EXPECT_FALSE(Texture().IsActivated());
    const int worn = data.GetTempCarSkinData().vinylSlotIndex;
    const auto& thumbnail = game.Get<engine::Image>(fmt::format("customize_vinyl_slot_choice_{}", worn));
    EXPECT_EQ(thumbnail.color, engine::kWhite);
    EXPECT_TRUE(game.Object(fmt::format("customize_vinyl_slot_choice_{}/Indicator", worn)).IsActive());

    player.Tap("customize_vinyl_skin_clear_decal_button");
    EXPECT_FALSE(exists(FileOf(slot)));
    EXPECT_FALSE(game.App().Service<platform::Preferences>().HasKey(slot));
    EXPECT_EQ(thumbnail.color, engine::kBlack);

    player.Tap(fmt::format("customize_vinyl_slot_choice_{}", (worn + 1) % 10));
    Settle();
    EXPECT_EQ(data.GetCarSkinData(CarName()).vinylSlotIndex, (worn + 1) % 10);
}

TEST_F(SkinEditor, APaintingBoughtIsStoredWhenThePlayerHasLeftBeforeTheAnswer) {
    online.SetServerValue(UserDataIndex::GOLD, 1000);
    player.Tap("customize_skin_logo_button");
    player.Tap("customize_vinyl_lock_button");
    StampOnTheCar();
    const Pixmap painted = Texture().Layers()->Paint();
    const std::string slot = DecalSaveName(CarName(), data.GetTempCarSkinData().vinylSlotIndex);

    // The answer is handled at a later frame at the soonest, and the garage leaves the editor before that.
    player.Tap("customize_vinyl_apply_button");
    GarageManager::Instance()->SetGaragePanel(GarageManager::Panel::GARAGE_HOME);
    EXPECT_FALSE(Texture().IsActivated());
    EXPECT_FALSE(exists(FileOf(slot))) << "stored before the server took the gold";

    Settle();
    const auto file = engine::ReadFile(FileOf(slot));
    ASSERT_TRUE(file);
    EXPECT_EQ(engine::DecodePicture(*file).pixels, painted.pixels);
    EXPECT_EQ(online.ServerValue(UserDataIndex::GOLD), 550);
}

TEST(SkinEditorSlots, ALiveryImportedIntoTheMarkedSlotIsWornExportedAndCleared) {
    const test::TempDir directory;
    directory.Write("Pictures/flag.png", EncodePng(Pixmap(64, 32, {250, 200, 10, 255})));
    EditorPlayer editor(InDirectory(directory.Path()));
    playtest::Player& player = editor.player;
    player.Tap("customize_skin_livery_slot_button");
    player.Tap("customize_vinyl_slot_choice_4");
    editor.Settle();
    EXPECT_EQ(editor.data.GetCarSkinData(editor.CarName()).liverySlotIndex, 4);

    player.Tap("customize_vinyl_skin_import_decal_button");
    player.Tap("flag.png");
    player.ExpectToast("message_success_import_skin");
    const std::filesystem::path file = editor.FileOf(LiverySaveName(editor.CarName(), 4));
    const auto stored = engine::ReadFile(file);
    ASSERT_TRUE(stored);
    EXPECT_EQ(engine::DecodePicture(*stored).width, 1024);
    const auto& thumbnail = editor.game.Get<engine::Image>("customize_vinyl_slot_choice_4");
    EXPECT_EQ(thumbnail.color, engine::kWhite);
    const auto& body = *Helper::FindChildByName(editor.Rig().Object(), "Body")->Get<engine::MeshRenderer>();
    ASSERT_TRUE(body.materials.at(0)->Get<engine::TexturePtr>("_MainTex")) << "the car does not wear it";

    player.Wait(2.5f);
    player.Tap("customize_vinyl_skin_export_decal_button");
    player.ExpectToast("message_success_export_skin");
    EXPECT_EQ(engine::ReadFile(directory / "Pictures/Zentrova 1.png"), stored);

    player.Tap("customize_vinyl_skin_clear_decal_button");
    EXPECT_FALSE(exists(file));
    EXPECT_EQ(thumbnail.color, engine::kBlack);
    EXPECT_FALSE(body.materials.at(0)->Get<engine::TexturePtr>("_MainTex"));
}

TEST(SkinEditorAcrossARestart, AMirroredDecalThatIsBoughtIsOnTheCarInTheNextStartsRace) {
    const test::TempDir directory;
    Pixmap paid;
    std::string car;
    CarSkinData look;
    {
        EditorPlayer editor(InDirectory(directory.Path()));
        test::OnlineGame& online = editor.online;
        DataManager& data = editor.data;
        playtest::Player& player = editor.player;
        online.SetServerValue(UserDataIndex::GOLD, 1000);
        player.Tap("customize_skin_tribal_button");
        player.Tap("customize_vinyl_brush_2");
        player.Tap("customize_vinyl_lock_button");
        player.Tap("customize_vinyl_mirror_button");
        const Pixmap before = editor.Texture().Layers()->Paint();
        editor.StampOnTheCar();
        const auto surface = editor.Texture().Paintable()->Surface(1024, 1024);
        const auto [right, left] = PaintedSides(*surface, editor.Texture().Layers()->Paint(), before);
        EXPECT_GT(right, 500);
        EXPECT_NEAR(left, right, right / 5) << "the mirror did not repeat the stamp";

        player.Tap("customize_vinyl_apply_button");
        player.ExpectToast("message_success_apply_color_skin");
        editor.Settle();
        paid = editor.Texture().Layers()->Paint();
        car = editor.CarName();
        look = data.GetCarSkinData(car);
        EXPECT_EQ(online.ServerValue(UserDataIndex::GOLD), 550);
    }

    test::TestGame again(InDirectory(directory.Path()));
    again.RunToScene(kMainMenuScene);
    ScenesManager::Instance()->FadeToLevel("track_0");
    again.RunToScene("track_0");
    const auto* racer = Helper::FindTComponentInScene<VehicleManager>();
    ASSERT_NE(racer, nullptr);
    ASSERT_EQ(racer->carName, car);
    const auto& body = *Helper::FindChildByName(racer->Object(), "Body")->Get<engine::MeshRenderer>();
    const engine::TexturePtr decal = body.materials.at(0)->Get<engine::TexturePtr>("_DecalTex");
    ASSERT_TRUE(decal) << "the race car wears no decal";
    EXPECT_EQ(decal->Pixels().pixels, paid.pixels);
    EXPECT_EQ(racer->carSkinData.vinylSlotIndex, look.vinylSlotIndex);
}

}  // namespace
}  // namespace game
