// The skin editor in the real menu scene, played through its buttons and the pointer, with a player signed
// in to a real server: painting with the brush and the mirror, buying it, the slots, and leaving unpaid.
#include <gmock/gmock.h>

#include "art/brushes/brushes.h"
#include "engine/core/files.h"
#include "engine/core/image_file.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text/markup.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/paint/vorn_paint_decal.h"
#include "game/garage/skin_image_store.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/game_config.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"
#include "game/shell/text_manager.h"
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
        // Texels that kept their colour are skipped, so paint laid over the same colour does not
        // count.
        if (paint.pixels[texel.pixel] == before.pixels[texel.pixel]) continue;
        // A texel exactly at x = 0 goes to the left side.
        ++(texel.position.x > 0 ? sides.first : sides.second);
    }
    return sides;
}

test::TestGame::Customise InDirectory(const std::filesystem::path& directory) {
    // The path is captured by value, since the function runs after the argument is gone. Two games
    // given the same directory share their stored files, which is how a restart is played.
    return [directory](app::ApplicationSetup& setup) { setup.settings.game.dataDirectory = directory; };
}

/// A signed-in player in the garage's skin menu.
class EditorPlayer {
public:
    // Leaves the player in the skin menu, where each test starts. Sign-in comes before the menu
    // scene is run; passing false skips it and gives a guest.
    explicit EditorPlayer(const test::TestGame::Customise& customise = {}, bool signedIn = true)
        : online(customise) {
        if (signedIn) online.SignIn();
        game.RunToScene(kMainMenuScene);
        player.Tap("tutorial_start_close_button");
        player.Tap("menu_garage_button");
        player.Tap("garage_customize_button");
        player.Tap("customize_skin_button");
    }

    // Looked up afresh at each call, so it follows the car that the garage shows at that moment.
    // The garage must be showing one.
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
        // Tries 23 rows by 39 columns, 897 points in all. Counting from 1 keeps clear of the
        // window's left and bottom edges, and the limits keep clear of the other two.
        for (int row = 1; row < 24; ++row) {
            for (int column = 1; column < 40; ++column) {
                // Column 20 and row 12 give 0.5 and 0.5, the exact middle of the window.
                const Vec2 pixel = window * Vec2(column / 40.0f, row / 24.0f);
                // A pixel under any control is passed over, the camera's touchpad included, so the
                // tests tap the lock button before they ask for a point on the car.
                if (game.App().Service<engine::Ui>().Layout().HitTest(pixel)) continue;
                const engine::Mat4 back = glm::inverse(camera->ViewProjection(window.x / window.y));
                // Turns the pixel back into the range -1 to 1 that the inverse matrix expects; the
                // middle of the window becomes 0.
                const Vec2 ndc = pixel / window * 2.0f - 1.0f;
                // The same pixel at the two ends of the depth range gives two points on the line
                // of sight through it.
                const engine::Vec4 near = back * engine::Vec4(ndc, -1, 1),
                                   far = back * engine::Vec4(ndc, 1, 1);
                // The inverse projection leaves a w other than 1, and without the division neither
                // the start nor the direction of the ray would be in world units.
                const engine::Vec3 from = engine::Vec3(near) / near.w;
                if (!paintable->Aim(from, engine::Direction(engine::Vec3(far) / far.w - from))) continue;
                // Keeps the hit closest to the middle, which stays well inside the car's outline
                // more often than the first hit in scan order would.
                if (!best || glm::distance(pixel, window / 2.0f) < glm::distance(*best, window / 2.0f))
                    best = pixel;
            }
        }
        // Empty when no point of the grid meets uncovered paint; StampOnTheCar turns that into a
        // failure.
        return best;
    }
    void Touch(Phase phase, Vec2 pixel) {
        game.App().Service<engine::Input>().Post(engine::PointerEvent{phase, 3, pixel});
        game.Step();
    }
    /// A press that aims a little and lifts.
    void PressAt(Vec2 pixel) {
        // The short move gives the brush a frame of aiming before the lift. The stamp lands 4
        // pixels to the right of the pixel passed in.
        Touch(Phase::Down, pixel);
        Touch(Phase::Move, pixel + Vec2(4, 0));
        Touch(Phase::Up, pixel + Vec2(4, 0));
    }
    /// The same on the car, where no control lies over it.
    void StampOnTheCar() {
        // Worked out again for each stamp, so it holds for the present camera and the controls now
        // on screen.
        const auto pixel = PaintedPixel();
        ASSERT_TRUE(pixel) << "no paint of the car is in view";
        PressAt(*pixel);
    }
    void Settle() {
        // The limit makes an answer that never comes fail the test instead of hanging it. Call
        // this after the tap that starts a transaction, since with none under way the condition
        // already holds.
        ASSERT_TRUE(game.RunUntil([&] { return !data.HasTransactionsUnderWay(); }, 10));
    }
    /// A texture of the shown car's paint.
    engine::TexturePtr BodyTexture(std::string_view property) {
        const auto& body = *Helper::FindChildByName(Rig().Object(), "Body")->Get<engine::MeshRenderer>();
        // The pointer is empty when the material has no such texture, so callers check it before
        // they read pixels.
        return body.materials.at(0)->Get<engine::TexturePtr>(property);
    }
    /// Whether a toast that says what the key's text says is on the screen.
    bool IsToastShown(std::string_view key) {
        // Both sides are compared without markup, and the label may go on after the key's text. A
        // label that is no longer active does not count as shown.
        const std::string text = engine::StripMarkup(Text(key));
        return game.World().Search([&](SceneObject& object) {
            const auto* label =
                object.MatchesPath("Message/background/text") ? object.Get<engine::Label>() : nullptr;
            return label && object.IsActive() && label->PlainText().starts_with(text);
        }) != nullptr;
    }

    test::OnlineGame online;
    // Refers into the member above, so online has to stay declared before it, and both before the
    // player that uses the game.
    test::TestGame& game = online.game;
    DataManager& data = *DataManager::Instance();
    playtest::Player player{game.App()};
};

// The fixture uses the default constructor: signed in, with no directory of its own. Tests that
// need a chosen directory or a guest build an EditorPlayer themselves.
class SkinEditor : public testing::Test, public EditorPlayer {};

TEST_F(SkinEditor, EachPaletteShowsAllItsBrushesAndPaintsOnlyWhileTheCameraIsHeld) {
    const std::array tools{"customize_skin_strip_button", "customize_skin_tribal_button",
                           "customize_skin_logo_button"};
    // Runs parallel to the tools above: the same index must name a button and the brush set it
    // opens.
    const std::array sets{art::BrushSet::Strip, art::BrushSet::Tribal, art::BrushSet::Logo};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        player.Tap(tools[i]);
        EXPECT_TRUE(Texture().IsActivated());
        int shown = 0;
        // All twelve buttons are looked up whatever the palette; those beyond the set's brush
        // count must be inactive.
        for (int j = 0; j < 12; ++j)
            shown += game.Object(fmt::format("customize_vinyl_brush_{}", j)).IsActive();
        EXPECT_EQ(shown, art::BrushCount(sets[i])) << tools[i];
        player.Tap("back_garage_button");
        EXPECT_FALSE(Texture().IsActivated()) << "the painting outlived its editor";
    }

    player.Tap("customize_skin_logo_button");
    const Pixmap before = Texture().Layers()->Paint();
    player.Tap("customize_vinyl_lock_button");
    // Found while the camera is locked, then used for both presses below, so the lock is the one
    // thing that differs between them.
    const auto onTheCar = PaintedPixel();
    ASSERT_TRUE(onTheCar);
    // The camera's touchpad takes the press while the camera may turn.
    player.Tap("customize_vinyl_unlock_button");
    PressAt(*onTheCar);
    EXPECT_EQ(Texture().Layers()->Paint().pixels, before.pixels);
    player.Tap("customize_vinyl_lock_button");
    PressAt(*onTheCar);
    // This also proves that the first press was aimed at paint and failed because of the camera,
    // not because it missed.
    EXPECT_NE(Texture().Layers()->Paint().pixels, before.pixels);
    player.Tap("customize_vinyl_undo_button");
    EXPECT_EQ(Texture().Layers()->Paint().pixels, before.pixels);
}

TEST_F(SkinEditor, EachBrushToolButtonChangesItsOwnPartOfTheBrushAndNothingElse) {
    using Brush = platform::DecalBrush;
    // Each row names a button and the change it should make to a copy of the brush. The rows share
    // one brush and run in order, so opposite steps mostly cancel out: 15 degrees left, then 15
    // right. The two flips do not, which leaves the last row a scale to reset.
    const struct {
        const char* button;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*expect)(Brush&);
    } tools[] = {
        {"turn_left", [](Brush& b) { b.angle += 15; }},
        {"turn_right", [](Brush& b) { b.angle -= 15; }},
        {"flip_horizontal", [](Brush& b) { b.scale.x = -b.scale.x; }},
        {"flip_vertical", [](Brush& b) { b.scale.y = -b.scale.y; }},
        {"larger", [](Brush& b) { b.scale *= 1.15f; }},
        {"smaller", [](Brush& b) { b.scale /= 1.15f; }},
        {"wider", [](Brush& b) { b.scale.x *= 1.15f; }},
        {"narrower", [](Brush& b) { b.scale.x /= 1.15f; }},
        {"taller", [](Brush& b) { b.scale.y *= 1.15f; }},
        {"shorter", [](Brush& b) { b.scale.y /= 1.15f; }},
        {"fainter", [](Brush& b) { b.opacity -= 0.1f; }},
        {"opaquer", [](Brush& b) { b.opacity += 0.1f; }},
        {"softer", [](Brush& b) { b.hardness /= 2; }},
        {"harder", [](Brush& b) { b.hardness *= 2; }},
        {"reset_brush",
         [](Brush& b) {
             // Opacity and hardness are left alone on purpose: the checks below then require that
             // a reset does not touch them.
             b.angle = 0, b.scale = {1, 1};
         }},
    };
    player.Tap("customize_skin_strip_button");
    // The opacity starts at its top, where one more step up would change nothing.
    player.Tap("customize_vinyl_fainter_button");
    for (const auto& tool : tools) {
        // The whole brush is copied before the tap, so fields that the button should not change
        // are checked too. The qualified name is needed because the alias above hides the method.
        Brush expected = EditorPlayer::Brush().Brush();
        tool.expect(expected);
        player.Tap(fmt::format("customize_vinyl_{}_button", tool.button));
        const Brush& after = EditorPlayer::Brush().Brush();
        EXPECT_NEAR(after.angle, expected.angle, 1e-4f) << tool.button;
        EXPECT_NEAR(after.scale.x, expected.scale.x, 1e-5f) << tool.button;
        EXPECT_NEAR(after.scale.y, expected.scale.y, 1e-5f) << tool.button;
        EXPECT_NEAR(after.opacity, expected.opacity, 1e-5f) << tool.button;
        // Halving and doubling are exact in floating point, so hardness takes a tighter check than
        // the values that go through 1.15 or 0.1.
        EXPECT_FLOAT_EQ(after.hardness, expected.hardness) << tool.button;
    }
}

TEST_F(SkinEditor, SlotsStopAtTheEnds) {
    player.Tap("customize_skin_strip_button");
    // With slots 0 to 9 at most nine steps are needed, so eleven taps run past the end from any
    // start. The surplus taps must neither wrap round nor go below 0.
    for (int i = 0; i < 11; ++i) player.Tap("customize_vinyl_slot_left_button");
    EXPECT_EQ(player.Read("customize_vinyl_slot_value"), "SLOT 0");
    for (int i = 0; i < 11; ++i) player.Tap("customize_vinyl_slot_right_button");
    EXPECT_EQ(player.Read("customize_vinyl_slot_value"), "SLOT 9");
    EXPECT_EQ(Texture().saveName, DecalSaveName(CarName(), 9));
    // The label, the texture's save name and the edit copy have to agree, or a purchase would
    // store into a slot other than the one shown.
    EXPECT_EQ(data.GetTempCarSkinData().vinylSlotIndex, 9);
}

// A cleared slot has no copy to step onto: it shows, and if bought stores, the start fill, not the painting
// of the slot before it, and that painting's steps cannot be undone on it.
TEST_F(SkinEditor, SteppingOntoASlotWithoutACopyStartsItAfresh) {
    player.Tap("customize_skin_strip_button");
    player.Tap("customize_vinyl_lock_button");
    const int first = data.GetTempCarSkinData().vinylSlotIndex;
    // The test steps one slot to the right, which needs a slot after this one.
    ASSERT_LT(first, 9);
    const std::string next = DecalSaveName(CarName(), first + 1);
    // Deleted before the step, because the copy is looked for when the slot is loaded.
    game.App().Service<platform::Preferences>().DeleteKey(next);
    const Pixmap stored = Texture().Layers()->Paint();
    StampOnTheCar();
    const Pixmap painted = Texture().Layers()->Paint();
    ASSERT_NE(painted.pixels, stored.pixels);

    player.Tap("customize_vinyl_slot_right_button");
    EXPECT_EQ(player.Read("customize_vinyl_slot_value"), fmt::format("SLOT {}", first + 1));
    const Pixmap fresh = Texture().Layers()->Paint();
    // A start fill is one flat colour, so each texel has to equal the first.
    EXPECT_EQ(std::ranges::count(fresh.pixels, fresh.pixels.front()), std::ssize(fresh.pixels))
        << "the slot shows the painting of the slot before it";
    player.Tap("customize_vinyl_undo_button");
    EXPECT_EQ(Texture().Layers()->Paint().pixels, fresh.pixels)
        << "a step of the slot before was undone here";

    online.SetServerValue(UserDataIndex::GOLD, 1000);
    player.Tap("customize_vinyl_apply_button");
    Settle();
    // Buying an untouched slot stores the fill itself, under the new slot's name.
    const auto file = engine::ReadFile(FileOf(next));
    ASSERT_TRUE(file);
    EXPECT_EQ(engine::DecodePicture(*file).pixels, fresh.pixels);

    // Going back loads the first slot from its stored copy. The stamp made there was never bought,
    // so it must be gone.
    player.Tap("customize_vinyl_slot_left_button");
    EXPECT_EQ(Texture().Layers()->Paint().pixels, stored.pixels) << "the unpaid painting outlived its slot";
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
    // Kept as a reference and read again after the clearing, so it follows the same picture on
    // screen: white while the slot holds a painting, black once it is empty.
    const auto& thumbnail = game.Get<engine::Image>(fmt::format("customize_vinyl_slot_choice_{}", worn));
    EXPECT_EQ(thumbnail.color, engine::kWhite);
    EXPECT_TRUE(game.Object(fmt::format("customize_vinyl_slot_choice_{}/Indicator", worn)).IsActive());

    player.Tap("customize_vinyl_skin_clear_decal_button");
    EXPECT_FALSE(exists(FileOf(slot)));
    // Both stores must be emptied, because a slot whose copy is gone goes on from its file if that
    // is still there.
    EXPECT_FALSE(game.App().Service<platform::Preferences>().HasKey(slot));
    EXPECT_EQ(thumbnail.color, engine::kBlack);

    // The remainder wraps the choice: from slot 9 it goes to slot 0.
    player.Tap(fmt::format("customize_vinyl_slot_choice_{}", (worn + 1) % 10));
    Settle();
    // This reads the saved look and not the edit copy, so the choice has to have gone through.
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
    // Called directly, so that leaving does not wait on another tap while the purchase is still
    // unanswered.
    GarageManager::Instance()->SetGaragePanel(GarageManager::Panel::GARAGE_HOME);
    EXPECT_FALSE(Texture().IsActivated());
    EXPECT_FALSE(exists(FileOf(slot))) << "stored before the server took the gold";

    Settle();
    // The layers are gone by now, so the file has to come from a picture taken when the purchase
    // was made.
    const auto file = engine::ReadFile(FileOf(slot));
    ASSERT_TRUE(file);
    EXPECT_EQ(engine::DecodePicture(*file).pixels, painted.pixels);
    // The painting costs 450: 1000 - 450 = 550.
    EXPECT_EQ(online.ServerValue(UserDataIndex::GOLD), 550);
}

TEST(SkinEditorSlots, ALiveryImportedIntoTheMarkedSlotIsWornExportedAndCleared) {
    // Declared before the editor, so the folder is removed after the game that uses it has ended.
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
    // The import stretches the 64 pixel wide picture to the size of the paint.
    EXPECT_EQ(engine::DecodePicture(*stored).width, 1024);
    const auto& thumbnail = editor.game.Get<engine::Image>("customize_vinyl_slot_choice_4");
    EXPECT_EQ(thumbnail.color, engine::kWhite);
    const auto& body = *Helper::FindChildByName(editor.Rig().Object(), "Body")->Get<engine::MeshRenderer>();
    ASSERT_TRUE(body.materials.at(0)->Get<engine::TexturePtr>("_MainTex")) << "the car does not wear it";

    player.Wait(2.5f);
    player.Tap("customize_vinyl_skin_export_decal_button");
    player.ExpectToast("message_success_export_skin");
    // The export has to be a byte-for-byte copy of the stored file, not a new encoding of it.
    EXPECT_EQ(engine::ReadFile(directory / "Pictures/Zentrova 1.png"), stored);

    player.Tap("customize_vinyl_skin_clear_decal_button");
    EXPECT_FALSE(exists(file));
    EXPECT_EQ(thumbnail.color, engine::kBlack);
    // Clearing also has to take the livery off the car at once, and the material is asked again to
    // see that.
    EXPECT_FALSE(body.materials.at(0)->Get<engine::TexturePtr>("_MainTex"));
}

TEST(SkinEditorAcrossARestart, AMirroredDecalThatIsBoughtIsOnTheCarInTheNextStartsRace) {
    const test::TempDir directory;
    Pixmap paid;
    std::string car;
    CarSkinData look;
    {
        // The inner scope ends the first run before the second begins. What crosses over is the
        // directory and the three values declared outside.
        EditorPlayer editor(InDirectory(directory.Path()));
        test::OnlineGame& online = editor.online;
        DataManager& data = editor.data;
        playtest::Player& player = editor.player;
        online.SetServerValue(UserDataIndex::GOLD, 1000);
        player.Tap("customize_skin_tribal_button");
        player.Tap("customize_vinyl_brush_2");
        player.Tap("customize_vinyl_lock_button");
        player.Tap("customize_vinyl_mirror_button");
        // Taken with the mirror already on and before the stamp, so the difference is that one
        // stamp and its repeat.
        const Pixmap before = editor.Texture().Layers()->Paint();
        editor.StampOnTheCar();
        const auto surface = editor.Texture().Paintable()->Surface(1024, 1024);
        const auto [right, left] = PaintedSides(*surface, editor.Texture().Layers()->Paint(), before);
        EXPECT_GT(right, 500);
        // Whole-number division: 1000 texels on the right allow the left to differ by 200.
        EXPECT_NEAR(left, right, right / 5) << "the mirror did not repeat the stamp";

        player.Tap("customize_vinyl_apply_button");
        player.ExpectToast("message_success_apply_color_skin");
        editor.Settle();
        paid = editor.Texture().Layers()->Paint();
        car = editor.CarName();
        look = data.GetCarSkinData(car);
        EXPECT_EQ(online.ServerValue(UserDataIndex::GOLD), 550);
    }

    // This run is a plain game on the same directory, so the look and the decal have to come from
    // what the first run stored there.
    test::TestGame again(InDirectory(directory.Path()));
    again.RunToScene(kMainMenuScene);
    ScenesManager::Instance()->FadeToLevel("track_0");
    again.RunToScene("track_0");
    const auto* racer = Helper::FindTComponentInScene<VehicleManager>();
    ASSERT_NE(racer, nullptr);
    // The search returns one vehicle of the scene, so the name confirms that it is the player's
    // car before its decal is judged.
    ASSERT_EQ(racer->carName, car);
    const auto& body = *Helper::FindChildByName(racer->Object(), "Body")->Get<engine::MeshRenderer>();
    const engine::TexturePtr decal = body.materials.at(0)->Get<engine::TexturePtr>("_DecalTex");
    ASSERT_TRUE(decal) << "the race car wears no decal";
    EXPECT_EQ(decal->Pixels().pixels, paid.pixels);
    EXPECT_EQ(racer->carSkinData.vinylSlotIndex, look.vinylSlotIndex);
}

TEST_F(SkinEditor, LeavingUnpaidPutsTheSavedLookBackOnTheCar) {
    online.SetServerValue(UserDataIndex::GOLD, 1000);
    player.Tap("customize_skin_logo_button");
    player.Tap("customize_vinyl_lock_button");
    StampOnTheCar();
    player.Tap("customize_vinyl_apply_button");
    Settle();
    // The bought painting is what each unpaid visit below must give way to.
    const Pixmap paid = Texture().Layers()->Paint();
    player.Tap("back_garage_button");
    // Compared as a pointer later on: the car must go back to the same texture object, not to a
    // lookalike.
    const engine::TexturePtr main = BodyTexture("_MainTex");

    for (const char* tool : {"customize_skin_strip_button", "customize_skin_tribal_button"}) {
        player.Tap(tool);
        player.Tap("customize_vinyl_lock_button");
        StampOnTheCar();
        StampOnTheCar();
        // Shows that the unpaid paint really was on the car; without it the check after leaving
        // would prove nothing.
        ASSERT_NE(BodyTexture("_DecalTex")->Pixels().pixels, paid.pixels);
        player.Tap("back_garage_button");
        game.Step();
        const engine::TexturePtr decal = BodyTexture("_DecalTex");
        ASSERT_TRUE(decal) << tool;
        EXPECT_EQ(decal->Pixels().pixels, paid.pixels) << tool << ": the unpaid painting is still on the car";
        EXPECT_EQ(BodyTexture("_MainTex"), main) << tool;
    }
    // Leaving must cost nothing. A second purchase would have left 550 - 450 = 100.
    EXPECT_EQ(online.ServerValue(UserDataIndex::GOLD), 550);
}

TEST(SkinEditorSlots, APictureImportedIntoADecalSlotIsPaintedOverAndKeptWhenBought) {
    constexpr engine::Pixel kFlag{250, 200, 10, 255};
    const test::TempDir directory;
    directory.Write("Pictures/flag.png", EncodePng(Pixmap(64, 32, kFlag)));
    EditorPlayer editor(InDirectory(directory.Path()));
    playtest::Player& player = editor.player;
    player.Tap("customize_skin_decal_slot_button");
    editor.Settle();
    // The import goes to the slot that the car wears, and the same number is used later to find
    // the bought file.
    const int worn = editor.data.GetCarSkinData(editor.CarName()).vinylSlotIndex;
    player.Tap("customize_vinyl_skin_import_decal_button");
    player.Tap("flag.png");
    player.ExpectToast("message_success_import_skin");
    player.Tap("back_garage_button");

    player.Tap("customize_skin_logo_button");
    EXPECT_EQ(editor.data.GetTempCarSkinData().vinylSlotIndex, worn);
    const auto flagged = [&](const Pixmap& picture) { return std::ranges::count(picture.pixels, kFlag); };
    // All 1,048,576 texels must have the flag's colour, so the editor starts from the import and
    // not from the start fill.
    EXPECT_EQ(flagged(editor.Texture().Layers()->Paint()), 1024 * 1024) << "painting does not start from it";
    player.Tap("customize_vinyl_lock_button");
    editor.StampOnTheCar();
    const Pixmap painted = editor.Texture().Layers()->Paint();
    editor.online.SetServerValue(UserDataIndex::GOLD, 1000);
    player.Tap("customize_vinyl_apply_button");
    editor.Settle();

    const auto file = engine::ReadFile(editor.FileOf(DecalSaveName(editor.CarName(), worn)));
    ASSERT_TRUE(file);
    const Pixmap stored = engine::DecodePicture(*file);
    EXPECT_EQ(stored.pixels, painted.pixels);
    // At least 786,432 texels must still show the flag, while the next check wants fewer than all:
    // the stamp was added on top and did not replace the picture.
    EXPECT_GT(flagged(stored), 1024 * 1024 * 3 / 4) << "the bought painting wiped the picture";
    EXPECT_LT(flagged(stored), 1024 * 1024) << "the stamp is not in it";
}

// A full disk or a broken folder must not turn 450 gold into nothing: the player is told, the car keeps the
// painting for the run, and it is written as soon as the slot is loaded with the way clear.
TEST(SkinEditorStorage, APaintingThatCannotBeWrittenSaysSoAndIsWrittenLater) {
    const test::TempDir directory;
    EditorPlayer editor(InDirectory(directory.Path()));
    playtest::Player& player = editor.player;
    editor.online.SetServerValue(UserDataIndex::GOLD, 1000);
    player.Tap("customize_skin_logo_button");
    player.Tap("customize_vinyl_lock_button");
    editor.StampOnTheCar();
    // Kept from before the purchase, since no file will exist to compare with until the folder is
    // out of the way.
    const Pixmap painted = editor.Texture().Layers()->Paint();
    const std::string slot = DecalSaveName(editor.CarName(), editor.data.GetTempCarSkinData().vinylSlotIndex);
    // A folder where the file should go.
    directory.Write(fmt::format("Livery/{}.png/in the way", slot), "x");

    player.Tap("customize_vinyl_apply_button");
    player.ExpectToast("message_failed_store_decal");
    editor.Settle();
    EXPECT_FALSE(editor.IsToastShown("message_success_apply_color_skin"));
    // The server has taken the gold although the write failed, which is why the painting must not
    // be lost.
    EXPECT_EQ(editor.online.ServerValue(UserDataIndex::GOLD), 550);
    EXPECT_EQ(player.Read("status_coin_value"), "550") << "the hub kept showing the gold before the purchase";
    // The slot is marked as unstored, so that a later load knows there is still a painting to
    // write.
    EXPECT_TRUE(Helper::IsDecalUnstored(slot));

    player.Tap("back_garage_button");
    editor.game.Step();
    ASSERT_TRUE(editor.BodyTexture("_DecalTex"));
    // The folder still blocks the file here, so the car can be wearing the painting from memory
    // alone.
    EXPECT_EQ(editor.BodyTexture("_DecalTex")->Pixels().pixels, painted.pixels)
        << "the car lost the painting";

    // A plain remove would fail, because the path is a folder with something in it.
    std::filesystem::remove_all(editor.FileOf(slot));
    // Opening the chooser loads the slots, and that load is what writes the waiting painting and
    // takes the mark off.
    player.Tap("customize_skin_decal_slot_button");
    EXPECT_FALSE(Helper::IsDecalUnstored(slot));
    const auto file = engine::ReadFile(editor.FileOf(slot));
    ASSERT_TRUE(file);
    EXPECT_EQ(engine::DecodePicture(*file).pixels, painted.pixels);
}

// A refusal changes nothing: the mark, and with it what import, export and clear act on, stays on the slot
// that the car wears.
TEST(SkinEditorAsAGuest, ARefusedSlotChoiceLeavesTheMarkOnTheWornSlot) {
    const test::TempDir directory;
    directory.Write("Pictures/flag.png", EncodePng(Pixmap(8, 8, {250, 200, 10, 255})));
    // Passing false skips the sign-in, so choosing a slot is refused.
    EditorPlayer editor(InDirectory(directory.Path()), false);
    playtest::Player& player = editor.player;
    player.Tap("customize_skin_livery_slot_button");
    player.ExpectToast("message_login_first");
    const int worn = editor.data.GetCarSkinData(editor.CarName()).liverySlotIndex;
    // Any slot but the worn one will do; the remainder keeps it within 0 to 9.
    const int other = (worn + 1) % 10;
    player.Wait(2.5f);

    player.Tap(fmt::format("customize_vinyl_slot_choice_{}", other));
    player.ExpectToast("message_login_first");
    EXPECT_TRUE(editor.game.Object(fmt::format("customize_vinyl_slot_choice_{}/Indicator", worn)).IsActive());
    EXPECT_FALSE(
        editor.game.Object(fmt::format("customize_vinyl_slot_choice_{}/Indicator", other)).IsActive());
    // Lets the refusal's toast go first, or the check after the import would find it and blame the
    // import.
    player.Wait(2.5f);

    player.Tap("customize_vinyl_skin_import_decal_button");
    player.Tap("flag.png");
    player.ExpectToast("message_success_import_skin");
    EXPECT_FALSE(editor.IsToastShown("message_login_first")) << "the import was refused after it was done";
    EXPECT_TRUE(exists(editor.FileOf(LiverySaveName(editor.CarName(), worn))));
    // Together with the line above this shows that the import followed the mark, not the last slot
    // tapped.
    EXPECT_FALSE(exists(editor.FileOf(LiverySaveName(editor.CarName(), other))));
}

}  // namespace
}  // namespace game
