// The garage in the real menu scene, played through its buttons, with a player signed in to a real server:
// browsing and the selected car, the purchases and their refusals, the editors' previews, and late answers.
#include <gmock/gmock.h>

#include "art/cars/car_model.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/controls/color_picker.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_manager.h"
#include "game/menus/admob_manager.h"
#include "game/race/car_controller.h"
#include "game/race/game_manager.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/car_names.h"
#include "game/shell/display_helpers.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"
#include "platform/storage/preferences.h"
#include "playtest/player.h"
#include "support/online_game.h"

namespace game {
namespace {

using enum UserDataIndex;
using Panel = GarageManager::Panel;

// Holds the selected car as an index into Helper::CarNames, not as a name.
constexpr const char* kSelectedKey = "car_index_selected";
// The positions matter to the tests: from the first car, one step forward reaches the gold car,
// two reach the other gold car, and one step back wraps round to index 19, the diamond car.
const std::string kFirstCar(Helper::CarNames[0]);
const std::string kGoldCar(Helper::CarNames[1]);
const std::string kOtherGoldCar(Helper::CarNames[2]);
const std::string kDiamondCar(Helper::CarNames[19]);

// Every test starts signed in, in the garage's home panel, after the tutorial has been closed.
// Signing in comes before the menu scene is run, so that the garage opens with a player's account
// already there. The tests share nothing through the fixture, since each gets its own.
class Garage : public testing::Test, public engine::Referable {
protected:
    Garage() {
        online.SignIn();
        game.RunToScene(kMainMenuScene);
        player.Tap("tutorial_start_close_button");
        player.Tap("menu_garage_button");
    }

    GarageManager& Manager() { return *GarageManager::Instance(); }
    // Follows the car on show, so the result belongs to another car after browsing. Call it again
    // after each change of car instead of keeping the reference.
    VehicleManager& Rig() { return *Manager().ShownCarObject()->Get<VehicleManager>(); }
    // Reads the stored preference, not the manager's index, because a locked car can be on show
    // while another one stays selected. A missing key gives -1, which is no valid index.
    int Selected() { return game.App().Service<platform::Preferences>().GetInt(kSelectedKey, -1); }
    bool IsShown(std::string_view name) { return game.Object(name).IsActive(); }
    bool IsLocked() { return game.Object("CarLockContainer").IsActive(); }
    void Settle() {
        // A timeout fails the test, but the assertion returns only from this helper, so the lines
        // after the call in the test body still run.
        ASSERT_TRUE(game.RunUntil([&] { return !data.HasTransactionsUnderWay(); }, 10));
    }
    /// Past the toasts on screen.
    void AwaitToasts() { game.Run(2.5f); }
    void Browse(int steps) {
        // The sign picks the button and the size gives the number of taps; zero taps nothing.
        for (int i = 0; i < std::abs(steps); ++i)
            player.Tap(steps > 0 ? "garage_next_car_button" : "garage_previous_car_button");
    }
    engine::ColorPicker& Picker(std::string_view name) { return game.Get<engine::ColorPicker>(name); }
    // Reads the material on the shown car's own mesh, so a colour counts only once it has reached
    // what is drawn, not merely the skin data.
    const engine::Material& BodyPaint() {
        return *Manager()
                    .ShownCarObject()
                    ->Search([](const SceneObject& o) { return o.Name() == "Body"; })
                    ->Get<engine::MeshRenderer>()
                    ->materials.at(art::CarModel::kPaint);
    }
    /// Within the frame, so that the server cannot have answered before the next one.
    void Press(std::string_view button) {
        // Clicks the control directly, where player.Tap could let frames pass. The assertion then
        // makes sure that a request is really open; without it, a test about a late answer could
        // pass with no answer outstanding.
        game.Get<engine::Button>(button).Click();
        ASSERT_TRUE(data.HasTransactionsUnderWay()) << button;
    }

    // Declaration order is initialisation order: the game reference needs the online game, and the
    // player needs the game's app. Moving these members would use one before it exists.
    test::OnlineGame online;
    test::TestGame& game = online.game;
    DataManager& data = *DataManager::Instance();
    playtest::Player player{game.App()};
};

TEST_F(Garage, BrowsingWrapsAroundAndALockedCarLeavesTheSelectedOneForTheRace) {
    EXPECT_TRUE(IsShown(kFirstCar));
    Browse(-1);
    EXPECT_EQ(Manager().CarName(), kDiamondCar);
    EXPECT_TRUE(IsShown(kDiamondCar));
    EXPECT_FALSE(IsShown(kFirstCar));
    EXPECT_TRUE(IsLocked());
    EXPECT_FALSE(game.Object("GarageControlPanel").IsActive());
    // Showing a locked car must not store its index. The check leaves open whether the key holds
    // an earlier index or is still missing, which would read as -1.
    EXPECT_NE(Selected(), 19);

    Browse(1);
    EXPECT_EQ(Manager().CarIndex(), 0);
    EXPECT_FALSE(IsLocked());
    // An unlocked car becomes the selected one just by being shown; no further button is needed.
    EXPECT_EQ(Selected(), 0);
    EXPECT_THAT(player.Read("car_stat_topspeed_title"), testing::EndsWith(" Km/h"));

    Browse(1);
    EXPECT_EQ(Manager().CarName(), kGoldCar);
    EXPECT_TRUE(IsLocked());
    EXPECT_FALSE(game.Object("CarBestScoreContainer").IsActive());
    // The gold car at index 1 is on show but locked, so the stored index stays at 0.
    EXPECT_EQ(Selected(), 0);
    EXPECT_THAT(player.Read("car_stat_buy_price_value"),
                testing::HasSubstr(std::to_string(data.GetCarData(kGoldCar).price)));

    // Leaving from home brings the selected car back first.
    player.Tap("back_garage_button");
    EXPECT_FALSE(game.Object("GaragePanel").IsActive());
    EXPECT_TRUE(game.Object("MainMenuPanel").IsActive());
    EXPECT_TRUE(IsShown(kFirstCar));
    EXPECT_FALSE(IsShown(kGoldCar));
    EXPECT_EQ(game.TakeFault(), "");
}

TEST_F(Garage, TheCarsBesideTheShownOneAreBuiltOnceEachAndHandedToTheRendererToPrepare) {
    // A reference to the renderer's live list. The lambda below empties it after reading, so each
    // call reports only the requests made since the last one. A car destroyed in the meantime
    // would appear as "(gone)" and fail the comparison.
    auto& asked = game.App().Service<engine::RenderSettings>().toPrepare;
    const auto askedFor = [&] {
        std::vector<std::string> names;
        for (const auto& car : asked) names.push_back(car ? car->Name() : "(gone)");
        asked.clear();
        return names;
    };
    game.Run(1);
    // At index 0 the neighbours are 1 and, round the end of the list, 19. The order of the two
    // requests is left open.
    EXPECT_THAT(askedFor(), testing::UnorderedElementsAre(kGoldCar, kDiamondCar));
    EXPECT_FALSE(IsShown(kGoldCar));

    Browse(1);
    game.Run(1);
    // At index 1 the neighbours are 0 and 2. Car 0 was already built as the first one shown, so
    // only car 2 is new.
    EXPECT_THAT(askedFor(), testing::ElementsAre(kOtherGoldCar));
    Browse(-1);
    game.Run(1);
    // Back at index 0, both neighbours exist from the first round, so nothing may be built or
    // prepared again.
    EXPECT_THAT(askedFor(), testing::IsEmpty());
}

TEST_F(Garage, ABoughtCarIsPaidOnTheServerLosesItsLockAndBecomesTheSelectedOne) {
    const int price = data.GetCarData(kGoldCar).price;
    // The spare 250 makes the final balance tell: any result other than 250 means that the price
    // was charged wrongly, twice or not at all.
    online.SetServerValue(GOLD, price + 250);
    Browse(1);
    player.Tap("car_stat_buy_button");
    player.ExpectToast("message_success_buy");
    Settle();
    EXPECT_EQ(online.ServerValue(GOLD), 250);
    EXPECT_TRUE(data.GetCarData(kGoldCar).unlocked);
    EXPECT_FALSE(IsLocked());
    EXPECT_TRUE(game.Object("GarageControlPanel").IsActive());
    // Buying selects the car at once, although it was locked when it came on show and so was not
    // selected then.
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(player.Read("status_coin_value"), "250");

    // A look at the profile changes no account, so the chosen car stays chosen and shown.
    player.Tap("status_profile_button");
    player.Tap("back_garage_button");
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Manager().CarName(), kGoldCar);
}

TEST_F(Garage, EveryRefusedCarShowsItsToastAndChangesNothing) {
    struct Refusal {
        const char* name;
        int steps;  ///< From the first car.
        std::function<void()> arrange;
        const char* toast;
    };
    const int goldPrice = data.GetCarData(kGoldCar).price;
    // The rows run in one game and each arrangement stays in force for the next. The server is
    // therefore still stopped in the signed-out row, which shows that the missing login is
    // reported ahead of the missing connection. One gold piece below the price tests the exact
    // limit.
    const Refusal refusals[]{
        {"too little gold", 1, [&] { online.SetServerValue(GOLD, goldPrice - 1); }, "message_failed_upgrade"},
        {"a diamond car", -1, [&] { online.SetServerValue(DIAMOND, 0); }, "message_failed_apply_tuneup"},
        {"no server", 1, [&] { online.StopServer(); }, "message_connection_failed"},
        {"signed out", 1, [&] { data.SetConnectionState(ConnectionState::OFFLINE); }, "message_login_first"},
    };
    // Round the list and back, which selects the first car.
    Browse(1);
    Browse(-1);
    const int selected = Selected();
    ASSERT_EQ(selected, 0);
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        refusal.arrange();
        Browse(refusal.steps);
        // Asked for after browsing, since the rows do not all lead to the same car: one step
        // forward shows the gold car, one step back the diamond car.
        const std::string car = Manager().CarName();
        player.Tap("car_stat_buy_button");
        player.ExpectToast(refusal.toast);
        Settle();
        EXPECT_FALSE(data.GetCarData(car).unlocked);
        EXPECT_TRUE(IsLocked());
        EXPECT_EQ(Selected(), selected);
        AwaitToasts();
        // Undoes the row's steps, so that the next row counts from the first car again. The toasts
        // have gone by then and cannot be taken for the next row's.
        Browse(-refusal.steps);
    }
    online.StartServer();
    // The balance is still one below the price, so none of the refused purchases reached the
    // account.
    EXPECT_EQ(online.ServerValue(GOLD), goldPrice - 1);
}

TEST_F(Garage, UpgradesAndLooksRefusedWithoutTheServerOrTheAccountChangeNothing) {
    struct Refusal {
        const char* name;
        std::function<void()> arrange;
        const char* toast;
    };
    const Refusal refusals[]{
        {"no server", [&] { online.StopServer(); }, "message_connection_failed"},
        {"signed out",
         [&] {
             // The server is brought back before the account goes offline, so here the refusal
             // comes from the missing login alone, with the connection in order.
             online.StartServer();
             data.SetConnectionState(ConnectionState::OFFLINE);
         },
         "message_login_first"},
    };
    // Copies taken before any attempt. Comparing whole structures also catches a change to a field
    // that the attempted purchase has nothing to do with.
    const CarData car = data.GetCarData(kFirstCar);
    const CarSkinData look = data.GetCarSkinData(kFirstCar);
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        refusal.arrange();
        player.Tap("garage_upgrade_button");
        player.Tap("upgrade_suspension_button");
        player.ExpectToast(refusal.toast);
        Settle();
        EXPECT_EQ(data.GetCarData(kFirstCar), car);
        AwaitToasts();
        player.Tap("back_garage_button");

        player.Tap("garage_customize_button");
        player.Tap("customize_spoiler_button");
        // Adding 4 modulo 22 stays within 0 to 21 and always differs from the saved spoiler: 3
        // becomes 7 and 20 becomes 2. Without a real change, the restored look below would prove
        // nothing.
        player.Slide("customize_spoiler_type_slider", float((look.spoilerIndex + 4) % 22));
        player.Tap("customize_spoiler_apply_button");
        player.ExpectToast(refusal.toast);
        Settle();
        player.Tap("back_garage_button");
        // Going back from the editor must take the preview off the car. The car and the stored
        // data hold the look separately, so both are compared.
        EXPECT_EQ(Rig().carSkinData, look);
        EXPECT_EQ(data.GetCarSkinData(kFirstCar), look);
        AwaitToasts();
        player.Tap("back_garage_button");
    }
}

TEST_F(Garage, UpgradesClimbToTheTopLevelChargingEachLevelsPriceOnce) {
    online.SetServerValue(GOLD, 100000);
    player.Tap("garage_upgrade_button");
    EXPECT_FALSE(game.Object("CarBestScoreContainer").IsActive());
    int paid = 0;
    for (int level = 1; level <= kMaxUpgradeLevel; ++level) {
        // Read anew in each round and before the tap, because the purchase moves the price on to
        // the next level.
        const int price = data.GetCarNextLevelPriceValue(kFirstCar, UpgradeCategory::ENGINE);
        EXPECT_THAT(player.Read("upgrade_engine_price"), testing::HasSubstr(std::to_string(price)));
        player.Tap("upgrade_engine_button");
        player.ExpectToast("message_success_upgrade");
        Settle();
        paid += price;
        // Each round expects the same toast, so one still on screen could pass for the next
        // round's.
        AwaitToasts();
    }
    EXPECT_EQ(data.GetCarData(kFirstCar).engineLevel, kMaxUpgradeLevel);
    EXPECT_EQ(player.Read("upgrade_engine_level"), "MAX");
    EXPECT_EQ(player.Read("upgrade_engine_price"), "Top level");
    // The car on show carries its own copy of the data, which has to receive every upgrade as
    // well.
    EXPECT_EQ(Rig().carData, data.GetCarData(kFirstCar));

    player.Tap("upgrade_engine_button");
    player.ExpectToast("message_max_upgrade");
    Settle();
    // The sum holds one price per level, so the balance also shows that the extra tap at the top
    // level cost nothing.
    EXPECT_EQ(online.ServerValue(GOLD), 100000 - paid);
    player.Tap("back_garage_button");
    EXPECT_TRUE(game.Object("CarBestScoreContainer").IsActive());
}

TEST_F(Garage, PaintCostsTheSameForEveryPartAndAnUnpaidColourLeavesNoTrace) {
    // Enough for two coats at 750 with 500 left over: 2000, 1250, 500. The third attempt then
    // fails for want of gold.
    online.SetServerValue(GOLD, 2000);
    const CarSkinData saved = data.GetCarSkinData(kFirstCar);
    player.Tap("garage_customize_button");
    player.Tap("customize_paint_button");
    player.Tap("customize_paint_body_button");
    EXPECT_THAT(player.Read("customize_paint_apply_button"), testing::EndsWith(" 750"));

    Picker("customize_paint_color_picker").SetCurrentColor(Helper::ToColor("#D7192AFF"));
    // The working copy changes as soon as the picker does, before any payment. Colours are stored
    // as eight hex digits without the leading hash sign.
    EXPECT_EQ(data.GetTempCarSkinData().bodyColor, "D7192AFF");
    EXPECT_EQ(BodyPaint().Get<Color>("_Color"), Helper::ToColor("#D7192AFF"));
    player.Tap("back_garage_button");
    // Going back repaints the mesh from the saved colour; the saved data was never touched by the
    // preview.
    EXPECT_EQ(BodyPaint().Get<Color>("_Color"), Helper::ToColor(saved.bodyColor));
    EXPECT_EQ(data.GetCarSkinData(kFirstCar), saved);

    player.Tap("customize_paint_caliper_button");
    Picker("customize_paint_color_picker").SetCurrentColor(Helper::ToColor("#1E7BFFFF"));
    player.Tap("customize_paint_apply_button");
    player.ExpectToast("message_success_apply_color_skin");
    Settle();
    // The caliper costs the same 750 that the button showed for the body.
    EXPECT_EQ(online.ServerValue(GOLD), 1250);
    EXPECT_EQ(data.GetCarSkinData(kFirstCar).caliperColor, "1E7BFFFF");
    AwaitToasts();

    // Paying again for what is already there costs the same.
    player.Tap("customize_paint_apply_button");
    player.ExpectToast("message_success_apply_color_skin");
    Settle();
    EXPECT_EQ(online.ServerValue(GOLD), 500);
    AwaitToasts();
    player.Tap("customize_paint_apply_button");
    player.ExpectToast("message_failed_upgrade");
    Settle();
    EXPECT_EQ(online.ServerValue(GOLD), 500);
}

TEST_F(Garage, LeavingTheRimNeonAndSpoilerEditorsUnpaidShowsTheSavedLookAgain) {
    const CarSkinData saved = data.GetCarSkinData(kFirstCar);
    player.Tap("garage_customize_button");
    SceneObject& neon =
        *Manager().ShownCarObject()->Search([](const SceneObject& o) { return o.Name() == "Neon"; });
    // Gives the position of the first spoiler switched on among its siblings, or -1 if none is.
    // Position in the child list is the spoiler index, so the order of the children has to match
    // the saved numbering.
    const auto spoilerShown = [&] {
        int index = 0;
        for (const SceneObject& spoiler : game.Object(kFirstCar + "/Spoilers").Children()) {
            if (spoiler.IsActiveSelf()) return index;
            ++index;
        }
        return -1;
    };
    ASSERT_EQ(spoilerShown(), saved.spoilerIndex);

    player.Tap("customize_wheel_button");
    // Rims run from 0 to 43, so the sum wraps: 40 becomes 3, and the label then reads "3/43". The
    // second figure is the last index, not the number of rims.
    const int otherRim = (saved.wheelRimIndex + 7) % 44;
    player.Slide("customize_rim_type_slider", float(otherRim));
    EXPECT_EQ(Rig().carSkinData.wheelRimIndex, otherRim);
    EXPECT_EQ(player.Read("customize_rim_type_value"), std::to_string(otherRim) + "/43");
    player.Tap("back_garage_button");
    EXPECT_EQ(Rig().carSkinData.wheelRimIndex, saved.wheelRimIndex);

    player.Tap("customize_neon_button");
    // Moves the switch to the opposite of the saved state, so the check works whether the car
    // starts with its neon on or off.
    player.Slide("customize_neon_on_off_slider", saved.useNeonLight == 1 ? 0.0f : 1.0f);
    EXPECT_NE(neon.IsActiveSelf(), saved.useNeonLight == 1);
    player.Tap("back_garage_button");
    EXPECT_EQ(neon.IsActiveSelf(), saved.useNeonLight == 1);

    player.Tap("customize_spoiler_button");
    const int otherSpoiler = (saved.spoilerIndex + 5) % 22;
    player.Slide("customize_spoiler_type_slider", float(otherSpoiler));
    EXPECT_EQ(spoilerShown(), otherSpoiler);
    player.Tap("back_garage_button");
    EXPECT_EQ(spoilerShown(), saved.spoilerIndex);
    EXPECT_EQ(data.GetCarSkinData(kFirstCar), saved);
}

TEST_F(Garage, TheGlassAndTheLampShadesAreTintedWhereTheOtherPartsAreGlossed) {
    player.Tap("garage_customize_button");
    player.Tap("customize_paint_button");
    // Tinted and glossed parts alternate, so a title left over from the previous part would show
    // up as a mismatch.
    for (const auto& [button, title] : {std::pair{"customize_paint_window_button", "Tint"},
                                        {"customize_paint_body_button", "Gloss"},
                                        {"customize_paint_lampshade_button", "Tint"},
                                        {"customize_paint_caliper_button", "Gloss"}}) {
        player.Tap(button);
        EXPECT_EQ(player.Read("customize_paint_glossy_title"), title) << button;
        player.Tap("back_garage_button");
    }
}

TEST_F(Garage, TheSkinEditorsCaptionNamesTheOpenTool) {
    player.Tap("garage_customize_button");
    player.Tap("customize_skin_button");
    player.Tap("customize_skin_tribal_button");
    EXPECT_EQ(player.Read("customize_vinyl_title"), "Skin · Tribal");
    player.Tap("back_garage_button");
    player.Tap("customize_skin_livery_slot_button");
    EXPECT_EQ(player.Read("customize_vinyl_title"), "Skin · Liveries");
}

TEST_F(Garage, EachEditorTurnsTheCarToShowItsPartWhereverTheOrbitHadDrifted) {
    // Degrees from the car's nose round to the camera, seen from above.
    const auto viewFromNose = [&] {
        const SceneObject& car = *Manager().ShownCarObject();
        const SceneObject& rig = *engine::Camera::Main(game.App().GetWorld())->Object().Parent();
        // Turns the offset from car to camera rig into the car's own axes, so the car's heading
        // drops out. With the nose along +z, an offset of (1, 0, 1) gives 45 degrees and (1, 0,
        // -1) gives 135. The absolute value treats left and right alike.
        const Vec3 eye = glm::inverse(car.Rotation()) * (rig.Position() - car.Position());
        return std::abs(glm::degrees(std::atan2(eye.x, eye.z)));
    };
    struct Case {
        std::string_view button;
        float nearest, farthest;
    };
    // The paint and the neon from ahead, the rims from the side, the spoiler's wing from behind.
    for (const auto& [button, nearest, farthest] :
         {Case{"customize_neon_button", 25, 65}, Case{"customize_wheel_button", 65, 95},
          Case{"customize_spoiler_button", 120, 160}}) {
        player.Tap("garage_customize_button");
        // Lets the orbit wander first, so that the editor has to turn the view itself and cannot
        // pass by starting at a lucky angle.
        game.Run(20);  // The menu's orbit turns by itself.
        player.Tap(button);
        game.Run(1.5f);
        EXPECT_THAT(viewFromNose(), testing::AllOf(testing::Ge(nearest), testing::Le(farthest))) << button;
        // A second look much later makes sure that the view holds while the editor is open,
        // instead of drifting on with the orbit.
        game.Run(10);
        EXPECT_THAT(viewFromNose(), testing::AllOf(testing::Ge(nearest), testing::Le(farthest))) << button;
        // Two steps back: from the editor to the customize panel, then to the home panel where the
        // next round begins.
        player.Tap("back_garage_button");
        player.Tap("back_garage_button");
    }
}

TEST_F(Garage, TheCalipersFollowTheNewRimDiameter) {
    player.Tap("garage_customize_button");
    player.Tap("customize_wheel_button");
    // A large rim and then a small one, so the calipers have to follow both growing and shrinking.
    for (const float inches : {21.0f, 16.0f}) {
        player.Slide("customize_rim_resizer_slider", inches);
        EXPECT_FLOAT_EQ(data.GetTempCarSkinData().wheelRimDiameter, inches);
        const float rimScale = Rig().vehicleVisualEffects->GetCurrRimScale();
        const SceneObject& caliper = game.Object(kFirstCar + "/FrontLeft/Caliper");
        // The scale sits on the caliper's parent, not on the caliper itself. It must equal the
        // scale of the rim, and the working copy must carry the same number, since that is what a
        // purchase would save.
        EXPECT_NEAR(caliper.Parent()->local.scale.y, rimScale, 1e-4f) << inches;
        EXPECT_NEAR(data.GetTempCarSkinData().wheelCaliperScale, rimScale, 1e-4f) << inches;
    }
    EXPECT_EQ(player.Read("customize_rim_resizer_value"), "16\"");
}

TEST_F(Garage, ALateAnswerActsOnlyOnTheCarItWasFor) {
    online.SetServerValue(GOLD, 100000);
    Browse(1);
    Press("car_stat_buy_button");
    // Called directly, because taps on the browse button could let the answer arrive first. The
    // request for the gold car is still open when the other gold car comes on show.
    Manager().ChangeGarageCar(1, false);
    ASSERT_EQ(Manager().CarName(), kOtherGoldCar);
    const int selected = Selected();
    player.ExpectToast("message_success_buy");
    Settle();
    EXPECT_TRUE(data.GetCarData(kGoldCar).unlocked);
    EXPECT_FALSE(data.GetCarData(kOtherGoldCar).unlocked);
    EXPECT_TRUE(IsLocked());
    // The purchase succeeds, but its car is no longer on show, so it must neither become the
    // selected one nor lift the lock of the car that is.
    EXPECT_EQ(Selected(), selected);
    AwaitToasts();

    // An upgrade answered while another car is shown leaves that car's physics as they were.
    Browse(-2);
    player.Tap("garage_upgrade_button");
    Press("upgrade_brake_button");
    Manager().ShowHideGarageControlPanel(0);
    Manager().ChangeGarageCar(1, false);
    ASSERT_EQ(Manager().CarName(), kGoldCar);
    player.ExpectToast("message_success_upgrade");
    Settle();
    EXPECT_EQ(data.GetCarData(kFirstCar).brakeLevel, 1);
    // The first car's new brake level is stored, while the gold car on show keeps its own figures.
    EXPECT_EQ(Rig().carData, data.GetCarData(kGoldCar));
}

TEST_F(Garage, APaidLookIsKeptWhenThePlayerHasLeftBeforeTheAnswer) {
    online.SetServerValue(GOLD, 1000);
    player.Tap("garage_customize_button");
    player.Tap("customize_spoiler_button");
    const int spoiler = (data.GetCarSkinData(kFirstCar).spoilerIndex + 3) % 22;
    player.Slide("customize_spoiler_type_slider", float(spoiler));
    Press("customize_spoiler_apply_button");
    // Closing the garage throws away unpaid previews, but this look has been ordered. The answer
    // has to store it even with the panel gone, and the spoiler's 250 is charged as usual.
    Manager().ShowHideGaragePanel(false);
    ASSERT_FALSE(game.Object("GaragePanel").IsActive());
    Settle();
    EXPECT_EQ(data.GetCarSkinData(kFirstCar).spoilerIndex, spoiler);
    EXPECT_EQ(online.ServerValue(GOLD), 750);
}

TEST_F(Garage, ALookBoughtWhileTheNextEditorOpensIsShownThereAndNotUndoneByTheNextPurchase) {
    // Exactly one rim purchase at 1000 and one spoiler at 250, so the balance has to end at 0.
    online.SetServerValue(GOLD, 1250);
    player.Tap("garage_customize_button");
    player.Tap("customize_wheel_button");
    const int rim = (data.GetCarSkinData(kFirstCar).wheelRimIndex + 7) % 44;
    player.Slide("customize_rim_type_slider", float(rim));
    Press("customize_rim_apply_button");
    // Within the same frame, so the spoiler editor takes its copy before the server has answered.
    Manager().ShowHideGarageCustomSubControlPanel(4, 0);
    Settle();
    EXPECT_EQ(data.GetCarSkinData(kFirstCar).wheelRimIndex, rim);
    // The open spoiler editor's working copy still held the old rim when the answer came. It has
    // to take over the paid rim, or buying the spoiler would save the old rim again.
    EXPECT_EQ(data.GetTempCarSkinData().wheelRimIndex, rim);
    EXPECT_EQ(Rig().carSkinData.wheelRimIndex, rim);

    AwaitToasts();
    const int spoiler = (data.GetCarSkinData(kFirstCar).spoilerIndex + 3) % 22;
    player.Slide("customize_spoiler_type_slider", float(spoiler));
    Press("customize_spoiler_apply_button");
    Settle();
    // The second purchase saves a look that includes the rim bought just before.
    EXPECT_EQ(data.GetCarSkinData(kFirstCar).wheelRimIndex, rim);
    EXPECT_EQ(data.GetCarSkinData(kFirstCar).spoilerIndex, spoiler);
    EXPECT_EQ(online.ServerValue(GOLD), 0);
}

TEST_F(Garage, TheAdDiamondWaitsForItsCooldownAndStopsAtTheDaysLimit) {
    const int diamonds = online.ServerValue(DIAMOND);
    // Plays one ad to its end: the close button is tapped only after 5.5 seconds, and the diamond
    // is credited through the server, hence the wait for open transactions.
    const auto watch = [&] {
        player.Tap("garage_watch_button");
        ASSERT_TRUE(AdmobManager::Instance()->IsShowingAd());
        game.Run(5.5f);
        player.Tap("ad_close_button");
        player.ExpectToast("message_watch_diamond_success");
        Settle();
    };
    watch();
    EXPECT_EQ(online.ServerValue(DIAMOND), diamonds + 1);
    EXPECT_EQ(data.GetPlayerData().dailyWatch, 1);
    EXPECT_TRUE(Manager().IsCoolDown());
    AwaitToasts();

    player.Tap("garage_watch_button");
    player.ExpectToast("message_setting_watch_cooldown");
    EXPECT_FALSE(AdmobManager::Instance()->IsShowingAd());
    // Long enough for the cooldown to run out, so that the next ad is allowed.
    game.Run(120);
    watch();
    EXPECT_EQ(online.ServerValue(DIAMOND), diamonds + 2);

    // The day's last ads are used up: that comes before the cooldown.
    data.SetPlayerDailyWatch(6);
    AwaitToasts();
    player.Tap("garage_watch_button");
    player.ExpectToast("message_watch_diamond_max");
    EXPECT_FALSE(AdmobManager::Instance()->IsShowingAd());
}

TEST_F(Garage, TheRaceSpawnsTheBoughtCarWithItsUpgradeAndEveryLookThatWasPaidFor) {
    const int start = 100000;
    online.SetServerValue(GOLD, start);
    // Waits for the toast, the server's answer and the toast's end, so that no purchase overlaps
    // the next one and each toast belongs to its own payment.
    const auto pay = [&](std::string_view button, const char* toast) {
        player.Tap(button);
        player.ExpectToast(toast);
        Settle();
        AwaitToasts();
    };
    Browse(1);
    const int carPrice = data.GetCarData(kGoldCar).price;
    pay("car_stat_buy_button", "message_success_buy");
    player.Tap("garage_upgrade_button");
    // Read before paying, as the price belongs to the next level and changes with the upgrade.
    const int upgradePrice = data.GetCarNextLevelPriceValue(kGoldCar, UpgradeCategory::HANDLING);
    pay("upgrade_handling_button", "message_success_upgrade");
    player.Tap("back_garage_button");

    player.Tap("garage_customize_button");
    player.Tap("customize_paint_button");
    player.Tap("customize_paint_body_button");
    Picker("customize_paint_color_picker").SetCurrentColor(Helper::ToColor("#FF6A13FF"));
    pay("customize_paint_apply_button", "message_success_apply_color_skin");
    // Paint lies one level deeper than the other editors: the first step leaves the body, the
    // second the list of parts.
    player.Tap("back_garage_button");
    player.Tap("back_garage_button");
    player.Tap("customize_wheel_button");
    player.Slide("customize_rim_type_slider", 30);
    player.Slide("customize_rim_resizer_slider", 20.5f);
    // Design and diameter are paid for together, as a single purchase of 1000.
    pay("customize_rim_apply_button", "message_success_apply_color_skin");
    player.Tap("back_garage_button");
    player.Tap("customize_neon_button");
    player.Slide("customize_neon_on_off_slider", 1);
    Picker("customize_neon_color_picker").SetCurrentColor(Helper::ToColor("#9BE22DFF"));
    pay("customize_neon_apply_button", "message_success_apply_color_skin");
    player.Tap("back_garage_button");
    player.Tap("customize_spoiler_button");
    player.Slide("customize_spoiler_type_slider", 9);
    pay("customize_spoiler_apply_button", "message_success_apply_color_skin");
    player.Tap("back_garage_button");
    player.Tap("back_garage_button");
    player.Tap("back_garage_button");

    // The last four figures are the paint, the rims, the neon and the spoiler, each charged once.
    EXPECT_EQ(online.ServerValue(GOLD), start - carPrice - upgradePrice - 750 - 1000 - 100 - 250);
    // Copies of the data, so the comparison in the race does not depend on anything from the
    // garage scene.
    const CarData bought = data.GetCarData(kGoldCar);
    const CarSkinData look = data.GetCarSkinData(kGoldCar);
    EXPECT_EQ(look.bodyColor, "FF6A13FF");
    EXPECT_EQ(look.wheelRimIndex, 30);
    EXPECT_FLOAT_EQ(look.wheelRimDiameter, 20.5f);
    EXPECT_EQ(look.useNeonLight, 1);
    EXPECT_EQ(look.neonColor, "9BE22DFF");
    EXPECT_EQ(look.spoilerIndex, 9);

    player.Tap("menu_career_button");
    player.Tap("track_map_button_0");
    player.Tap("track_map_mode_button_0");
    // An ad may or may not come up on the way to the track; if one is showing, it has to be closed
    // first.
    if (AdmobManager::Instance()->IsShowingAd()) player.Tap("ad_close_button");
    game.RunToScene("track_0");
    // The scene can be loaded before the local car has been spawned, and the line below
    // dereferences both pointers.
    ASSERT_TRUE(game.RunUntil([] { return GameManager::Instance() && GameManager::Instance()->LocalCar(); }));
    const VehicleManager& raced = *GameManager::Instance()->LocalCar()->vehicleManager;
    EXPECT_EQ(raced.carName, kGoldCar);
    EXPECT_EQ(raced.carData, bought);
    EXPECT_EQ(raced.carSkinData, look);

    // Back in the menu, the bought car stands in the showroom, alone.
    ScenesManager::Instance()->FadeToLevel(std::string(kMainMenuScene));
    game.RunToScene(kMainMenuScene);
    // The menu scene was loaded again, so the manager is looked up anew.
    EXPECT_EQ(GarageManager::Instance()->CarName(), kGoldCar);
    for (const std::string_view car : Helper::CarNames) EXPECT_EQ(IsShown(car), car == kGoldCar) << car;
}

}  // namespace
}  // namespace game
