// The tune-up screen over the car in the showroom: the sliders open on the saved set-up within the ranges
// that the upgrades allow, every movement reaches the car's physics at once, leaving puts the saved set-up
// back, and a purchase through the account server is charged once, for the car it was asked for.
#include <gmock/gmock.h>

#include <set>

#include "engine/audio/audio_device.h"
#include "engine/render/camera.h"
#include "game/data/account/account_protocol.h"
#include "game/data/data_manager.h"
#include "game/garage/stance.h"
#include "game/garage/tuneup_manager.h"
#include "game/garage/tuneup_rows.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/toasts.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/car_names.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"
#include "platform/storage/preferences.h"
#include "platform/storage/protected_storage.h"
#include "playtest/player.h"
#include "support/listening.h"
#include "support/online_game.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using enum TuneupFormat;
using enum TuneupSliderIndex;
using testing::ElementsAre;

// The index must have a row, as the result of the search is dereferenced unchecked. The
// handbrake's slider has none.
const TuneupRow& RowOf(TuneupSliderIndex index) {
    return *std::ranges::find(kTuneupRows, index, &TuneupRow::index);
}

TEST(TuneupRows, LabelsFormatTheirValuesAsTheScreenShowsThem) {
    struct Case {
        TuneupFormat format;
        float value;
        const char* shown;
    };
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 1210.5 gives 1210. Speeds
    // go from metres per second to kilometres per hour, so 19.33 times 3.6 is 69.6 and shows as
    // 70. Both grip cases fit 11000 minus the value: 5000 shows 6000, and 4500.5 leaves 6499.5,
    // which rounds to 6500.
    const Case cases[]{
        {FIXED, 0.5f, "0.50"},
        {FIXED, -1, "-1.00"},
        {FIXED, 0.3333f, "0.33"},
        {WHOLE, 2.5f, "2"},
        {WHOLE, 3.5f, "4"},
        {WHOLE, 35000, "35000"},
        {KILOGRAMS, 1210.5f, "1210 Kg"},
        {KMH, 50, "180 Km/h"},
        {KMH, 19.33f, "70 Km/h"},
        {NEWTONS, 7500.5f, "7500 N"},
        {GRIP, 5000, "6000 N"},
        {GRIP, 4500.5f, "6500 N"},
        {DEGREES, 8, "8.00°"},
        {DEGREES, 0, "0.00°"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatTuneupValue(c.format, c.value), c.shown) << c.value;
}

TEST(TuneupRows, EverySliderButTheHandbrakesHasOneRowThatShowsTheFieldItSets) {
    // The sets swallow duplicates, so comparing their sizes with the number of rows at the end
    // proves that no index and no object name is used twice.
    std::set<TuneupSliderIndex> indices;
    std::set<std::string_view> names;
    for (const TuneupRow& row : kTuneupRows) {
        indices.insert(row.index);
        names.insert(row.slider);
        names.insert(row.value);

        CarData car{};
        // Binary floats hold -42.5 exactly, so the comparisons can be exact. The drive force is
        // stored with its sign turned, as 42.5, and TuneupRange turns it back, so the slider's
        // value is -42.5 for that row too.
        Tune(car, row.index, -42.5f);
        EXPECT_EQ(car.*row.field, row.index == DRIVE_FORCE_TO_MAX_SLIP ? 42.5f : -42.5f) << row.slider;
        EXPECT_EQ(TuneupRange(car, row.index)->value, -42.5f) << row.slider;
    }
    EXPECT_EQ(indices.size(), kTuneupRows.size());
    EXPECT_FALSE(indices.contains(HANDBRAKE_SLIP));
    EXPECT_EQ(names.size(), 2 * kTuneupRows.size());
}

TEST(Stance, GlidesToTheNewStanceWithoutOvershootAndArrivesExactly) {
    const Stance from{0, 0, 0, 0};
    const Stance to{0.1f, -0.04f, 20, 8};
    Stance shown = Approach(from, to, 1.0f / 60);
    EXPECT_GT(shown.frontCamber, 0);
    // One frame of a sixtieth of a second may cover less than a third of the 20 degrees, so the
    // wheel is seen to move and does not jump.
    EXPECT_LT(shown.frontCamber, 20.0f / 3);
    EXPECT_LT(shown.rearOffset, 0);
    // At most 60 more frames, about a second. The comparison is exact, so the approach has to land
    // on the goal; one that just kept halving the distance would fail here.
    for (int frame = 0; frame < 60 && shown != to; ++frame) {
        shown = Approach(shown, to, 1.0f / 60);
        EXPECT_LE(shown.frontCamber, 20);
        EXPECT_GE(shown.rearOffset, -0.04f);
    }
    // Once there, a step of no time at all must leave the stance alone as well.
    EXPECT_EQ(shown, to);
    EXPECT_EQ(Approach(to, to, 0), to);
}

/// The car in the showroom, shown as the garage would show it.
struct ShowroomCar final : ShownCar {
    std::string Name() const override { return name; }
    int Index() const override { return 0; }
    SceneObject* Object() const override { return &rig->Object(); }
    VehicleManager* Rig() const override { return rig.Get(); }
    float CaliperScaleFor(float /*rimInches*/) const override { return 1; }
    void ShowSlot(int /*slotPart*/) override {}
    void LoadDecal(const std::string& /*saveName*/) override {}
    std::function<void()> CaptureDecal() override {
        return [] {};
    }

    // Set apart from the name on purpose of the tests: changing the name alone makes the garage
    // report another car while the same rig stays in the scene.
    Ref<VehicleManager> rig;
    std::string name;
};

// Inactive rigs in the scene are passed over. Having none is an exception and not a null, since
// the fixture takes the address of the result at once.
VehicleManager& ShownRig() {
    for (VehicleManager* rig : Helper::FindTComponentsInScene<VehicleManager>()) {
        if (rig->Object().IsActive()) return *rig;
    }
    throw std::runtime_error("the showroom has no car");
}

class TuneupScreen : public testing::Test, public engine::Referable {
protected:
    // The order counts. The scene must be loaded before a rig can be found, and the garage must
    // point at the car before the menu's settings are refreshed. The tutorial is closed before any
    // test taps the menu.
    explicit TuneupScreen(const test::TestGame::Customise& customise = {}) : online(customise) {
        game.RunToScene(kMainMenuScene);
        car.rig = &ShownRig();
        car.name = car.rig->carName;
        data.garage = &car;
        MainMenuManager::Instance()->UpdateUISettings();
        player.Tap("tutorial_start_close_button");
    }

    // A failed ASSERT in a helper leaves just the helper, so the test itself goes on after it.
    void Open() {
        player.Tap("menu_tuneup_button");
        ASSERT_TRUE(TuneupManager::Instance()->IsOpen());
    }
    void Close() {
        player.Tap("TuneupPanel/back_garage_button");
        ASSERT_FALSE(TuneupManager::Instance()->IsOpen());
    }
    engine::Slider& SliderOf(TuneupSliderIndex index) {
        return game.Get<engine::Slider>(RowOf(index).slider);
    }
    std::string Shown(TuneupSliderIndex index) { return player.Read(RowOf(index).value); }
    /// Moves the slider a share of its range, and gives back where it stopped.
    float Slide(TuneupSliderIndex index, float share) {
        const engine::Slider& slider = SliderOf(index);
        // A share of 0 is the slider's minimum and 1 its maximum, with the rest in proportion
        // between them.
        player.Slide(RowOf(index).slider, std::lerp(slider.Min(), slider.Max(), share));
        // Read back from the slider because a drag may stop a little beside the requested value.
        // Tests compare the car with this number and not with the one they asked for.
        return slider.Value();
    }
    CarData Saved() const { return data.GetCarData(car.name); }
    // Writes straight into the game's own list, without a purchase or the server. The entry is
    // found by record.name, and a screen that is already open is not told, so tests save before
    // they open it.
    void Save(const CarData& record) {
        auto& cars = const_cast<AllGameData&>(data.GetAllGameData()).listSavedCarData;
        cars.At(record.name) = record;
    }
    /// A record far from the car's own, with room to move every slider.
    void SaveRoomyRecord() {
        CarData record = Saved();
        // The upgrade levels decide how far the sliders may go. The record is saved for whichever
        // car the garage names at the time of the call.
        record.suspensionLevel = record.engineLevel = record.accelerationLevel = 5;
        record.handlingLevel = record.chassisLevel = record.brakeLevel = 5;
        Save(record);
    }

    test::OnlineGame online;
    test::TestGame& game = online.game;
    DataManager& data = *DataManager::Instance();
    ShowroomCar car;
    playtest::Player player{game.App()};
};

TEST_F(TuneupScreen, OpensOnTheSavedValuesWithinTheRangesOfTheUpgrades) {
    CarData record = Saved();
    // With no suspension upgrade and nothing set at the tyres, the four tyre sliders have no room
    // at all: their ranges shrink to 0 to 0.
    record.suspensionLevel = 0;
    record.tireFrontCamber = record.tireRearCamber = 0;
    record.tireFrontOffset = record.tireRearOffset = 0;
    record.brakeLevel = 3;
    // Brake level 3 lets the slip go 3 above the car's default, so a saved value 2 above it lies
    // inside the range and must not be clamped.
    record.maxBrakeSlip = record.defMaxBrakeSlip + 2;
    Save(record);
    game.Run(20);  // The hub's orbit turns by itself meanwhile.
    Open();

    for (const TuneupRow& row : kTuneupRows) {
        const engine::Slider& slider = game.Get<engine::Slider>(row.slider);
        // Worked out from the record here, independently of the screen, so the sliders are held
        // against the rule and not against themselves.
        const SliderRange range = *TuneupRange(record, row.index);
        EXPECT_EQ(slider.Min(), range.minimum) << row.slider;
        EXPECT_EQ(slider.Max(), range.maximum) << row.slider;
        EXPECT_EQ(slider.Value(), range.value) << row.slider;
        EXPECT_EQ(player.Read(row.value), TuneupValueText(row, record)) << row.value;
    }
    for (const TuneupSliderIndex tyre : {FRONT_OFFSET, FRONT_CAMBER, REAR_OFFSET, REAR_CAMBER}) {
        EXPECT_EQ(SliderOf(tyre).Min(), 0);
        EXPECT_EQ(SliderOf(tyre).Max(), 0);
    }
    EXPECT_EQ(SliderOf(BRAKE_SLIP).Max(), record.defMaxBrakeSlip + 3);
    EXPECT_EQ(player.Read("config_apply_tuneup_price"), "5");

    // The camera stands aside for the panel and turns to the car's front three-quarter, and comes back.
    const SceneObject& camera = engine::Camera::Main(game.World())->Object();
    game.Run(0.5f);
    EXPECT_EQ(camera.local.position, Vec3(-0.55f, 0.7f, 0));
    const SceneObject& car = ShownRig().Object();
    // The orbit's position as seen from the car, with the car's own turning taken out. The angle
    // is 0 straight ahead and 90 at the side, so an eye as far to the side as in front gives 45.
    // The absolute value accepts either side.
    const Vec3 eye = glm::inverse(car.Rotation()) * (camera.Parent()->Position() - car.Position());
    EXPECT_THAT(std::abs(glm::degrees(std::atan2(eye.x, eye.z))),
                testing::AllOf(testing::Gt(25), testing::Lt(60)));
    Close();
    game.Run(0.5f);
    EXPECT_EQ(camera.local.position, Vec3(0, 0.7f, 0));
    EXPECT_TRUE(game.Object("MainMenuPanel").IsActive());
}

TEST_F(TuneupScreen, EachMovementTunesTheCopyAndTheCarAtOnceAndLeavingPutsTheSavedSetUpBack) {
    SaveRoomyRecord();
    const CarData saved = Saved();
    Open();

    const float spring = Slide(FRONT_SPRING, 0.2f);
    // The drag may miss the wanted spring by up to 400. The checks after it are exact because they
    // use the value where the slider stopped.
    EXPECT_NEAR(spring, std::lerp(SliderOf(FRONT_SPRING).Min(), SliderOf(FRONT_SPRING).Max(), 0.2f), 400);
    EXPECT_EQ(data.GetTempTuneupCarData().suspensionFrontSpring, spring);
    EXPECT_EQ(car.rig->carData.suspensionFrontSpring, spring);
    // The edit is followed all the way: first the copy being tuned, then the rig's data, then the
    // wheel. Wheel 1 is at the front and wheel 2 at the back, so wheel 2 must still have the saved
    // spring.
    EXPECT_EQ(car.rig->vehicleController->wheels[1]->suspension.spring, spring);
    EXPECT_EQ(car.rig->vehicleController->wheels[2]->suspension.spring, saved.suspensionBackSpring);
    EXPECT_EQ(Shown(FRONT_SPRING), FormatTuneupValue(WHOLE, spring));

    // Further right is more slippery: less force at the slip peak, more on the label.
    const std::string grip = Shown(DRIVE_FORCE_TO_MAX_SLIP);
    const float slip = Slide(DRIVE_FORCE_TO_MAX_SLIP, 0.9f);
    // This slider runs on the negated force: 5000 stands at -5000 and is labelled 6000 N, while
    // 4500.5 stands further right at -4500.5 and is labelled 6500 N.
    EXPECT_EQ(data.GetTempTuneupCarData().driveForceToMaxSlip, -slip);
    EXPECT_LT(car.rig->vehicleController->driveForceToMaxSlip, saved.driveForceToMaxSlip);
    // std::stoi reads the leading number and stops at the unit, so the two labels compare as
    // numbers.
    EXPECT_GT(std::stoi(Shown(DRIVE_FORCE_TO_MAX_SLIP)), std::stoi(grip));

    // The wheels glide to a new camber.
    const float camber = Slide(FRONT_CAMBER, 1);
    const SceneObject& frontLeft = car.rig->vehicleController->wheels[0]->Object();
    const float before = glm::degrees(glm::roll(frontLeft.local.rotation));
    game.Step();
    const float during = glm::degrees(glm::roll(frontLeft.local.rotation));
    EXPECT_LT(std::abs(before), std::abs(during));
    // One frame on, the wheel has turned further but is still more than half a degree short, so
    // the glide is caught in the middle.
    EXPECT_LT(std::abs(during), camber - 0.5f);
    game.Run(0.5f);
    // The front left wheel leans by the negative of the camber, hence the sign.
    EXPECT_NEAR(glm::degrees(glm::roll(frontLeft.local.rotation)), -camber, 0.01f);
    // Nothing has been bought, so the saved record keeps its spring through the edits.
    EXPECT_EQ(Saved().suspensionFrontSpring, saved.suspensionFrontSpring);

    Close();
    // The physics values are checked straight after closing. The camber gets half a second first,
    // since the wheels glide back as they glided out.
    EXPECT_EQ(car.rig->carData.suspensionFrontSpring, saved.suspensionFrontSpring);
    EXPECT_EQ(car.rig->vehicleController->wheels[1]->suspension.spring, saved.suspensionFrontSpring);
    EXPECT_EQ(car.rig->vehicleController->driveForceToMaxSlip, saved.driveForceToMaxSlip);
    game.Run(0.5f);
    EXPECT_NEAR(glm::degrees(glm::roll(frontLeft.local.rotation)), -saved.tireFrontCamber, 0.01f);

    Open();
    // The abandoned edit must not survive in the copy: a reopened screen starts from the saved
    // record again.
    EXPECT_EQ(SliderOf(FRONT_SPRING).Value(), saved.suspensionFrontSpring);
    EXPECT_EQ(data.GetTempTuneupCarData().suspensionFrontSpring, saved.suspensionFrontSpring);
    EXPECT_EQ(Shown(FRONT_SPRING), FormatTuneupValue(WHOLE, saved.suspensionFrontSpring));
}

TEST_F(TuneupScreen, TheProfilePanelClosesItAsTheBackButtonWould) {
    SaveRoomyRecord();
    const CarData saved = Saved();
    Open();
    Slide(FRONT_SPRING, 0.5f);
    // Leaves the screen by another way than its own back button, with an unpaid edit under way
    // that has to be undone all the same.
    player.Tap("status_profile_button");
    EXPECT_FALSE(TuneupManager::Instance()->IsOpen());
    EXPECT_TRUE(game.Object("ProfilePanel").IsActive());
    EXPECT_EQ(car.rig->carData.suspensionFrontSpring, saved.suspensionFrontSpring);
}

TEST_F(TuneupScreen, ALowerRideSettlesTheBodyOnItsSprings) {
    SaveRoomyRecord();
    Open();
    Slide(FRONT_DISTANCE, 1);
    Slide(REAR_DISTANCE, 1);
    game.Run(2);
    const float high = car.rig->Object().Position().y;
    // Set directly and not dragged, so that both ends drop without a frame passing in between. A
    // drag would use up the very frames in which the body is seen to sink.
    SliderOf(FRONT_DISTANCE).SetValue(SliderOf(FRONT_DISTANCE).Min());
    SliderOf(REAR_DISTANCE).SetValue(SliderOf(REAR_DISTANCE).Min());
    // Over some frames, not at once, and then it stays.
    game.Step();
    const float moving = car.rig->Object().Position().y;
    game.Run(2);
    const float low = car.rig->Object().Position().y;
    EXPECT_LT(low, high - 0.05f);
    // After one frame the body is still over 2 cm above its final height, so it travels there on
    // its springs and is not put there.
    EXPECT_GT(moving, low + 0.02f);
    game.Run(1);
    // A further second may change the height by 2 mm at most, which rules out a body that goes on
    // bouncing or sinking.
    EXPECT_NEAR(car.rig->Object().Position().y, low, 0.002f);
}

// Runs the screen with the sound going to a loopback that can be read back, so that clicks are
// measured as they would be heard.
class TuneupClicks : public TuneupScreen {
protected:
    TuneupClicks()
        : TuneupScreen(
              [](app::ApplicationSetup& setup) { setup.sound = engine::AudioDevice::Output::Loopback; }) {
        // Turned down so far that what plays through this channel should not count as heard among
        // the clicks.
        SoundManager::Instance()->MasterMixer().SetVolume("BGMVol", -80);
    }

    /// How long something could be heard since the last call, in hundredths of a second.
    int HeardHundredths() {
        const std::vector<float> heard = game.App().Service<engine::AudioDevice>().TakeRecording();
        // One hundredth of a second of two interleaved channels. At a rate of 48000, for example,
        // that is 960 samples.
        constexpr std::size_t kWindow = 2 * engine::kSampleRate / 100;
        int loud = 0;
        // An unfinished window at the end of the recording is left out of the count.
        for (std::size_t at = 0; at + kWindow <= heard.size(); at += kWindow)
            loud += test::Peak(std::span(heard).subspan(at, kWindow)) > 0.002f;
        return loud;
    }
};

TEST_F(TuneupClicks, OneMovementClicksOnceHoweverLongItLasts) {
    SaveRoomyRecord();
    Open();
    game.Run(1);
    // Called for its side effect: it empties the recording, so the sounds of opening the screen
    // are not counted below.
    HeardHundredths();

    // Slowly, for three times as long as a click lasts.
    const engine::Slider& slider = SliderOf(COM_HEIGHT);
    auto& input = game.App().Service<engine::Input>();
    const auto touch = [&](engine::PointerEvent::Phase phase, float value) {
        // Posts the pointer events itself so that the whole drag is one touch, with one event to a
        // frame and the speed under the test's control.
        input.Post(engine::PointerEvent{phase, 0, slider.ScreenPointOf(value)});
        game.Step();
    };
    const float start = slider.Value();
    touch(engine::PointerEvent::Phase::Down, start);
    int changes = 0;
    for (int frame = 1; frame <= 50; ++frame) {
        const float before = data.GetTempTuneupCarData().centerOfMassHeightOffset;
        touch(engine::PointerEvent::Phase::Move, std::lerp(start, slider.Min(), frame / 50.0f));
        // Counts the frames in which the tuned value really changed. More than 40 of 50 proves a
        // continuous movement, without which a single click would mean nothing.
        changes += data.GetTempTuneupCarData().centerOfMassHeightOffset != before;
    }
    touch(engine::PointerEvent::Phase::Up, slider.Min());
    // Lets the click ring out before the recording is taken.
    game.Run(0.5f);
    EXPECT_GT(changes, 40);
    EXPECT_EQ(data.GetTempTuneupCarData().centerOfMassHeightOffset, slider.Min());
    const int heard = HeardHundredths();
    // Silence would fail the lower bound. A click started afresh at each change would sound
    // through the whole drag and fail the upper one.
    EXPECT_GT(heard, 5);
    EXPECT_LT(heard, 40);

    // A second movement is heard again.
    Slide(COM_HEIGHT, 0.5f);
    game.Run(0.5f);
    EXPECT_GT(HeardHundredths(), 5);
}

class TuneupPurchase : public TuneupScreen {
protected:
    TuneupPurchase() {
        online.SignIn();
        // A purchase costs 5, so 12 pays for two and leaves 2. The balances 7 and 2 in the tests
        // below count the charges.
        online.SetServerValue(UserDataIndex::DIAMOND, 12);
        SaveRoomyRecord();
    }
    // The button must be within reach, so the screen has to be open. Waiting until no transaction
    // is under way, and two steps more, makes sure the answer has reached the screen before a test
    // looks at it.
    void Apply(const char* toast) {
        player.Tap("config_apply_tuneup_button");
        player.ExpectToast(toast);
        ASSERT_TRUE(game.RunUntil([&] { return !data.HasTransactionsUnderWay(); }, 10));
        game.Step(2);
    }
};

TEST_F(TuneupPurchase, EveryRefusalShowsItsToastAndKeepsTheScreenOnTheEditedValues) {
    struct Refusal {
        const char* name;
        const char* toast;
        // The first brings the obstacle about and the second removes it, so each refusal starts
        // from a working, signed-in game with 12 diamonds on the server.
        std::function<void()> start, end;
    };
    // Four diamonds are one short of the price, the closest balance that must be refused.
    const Refusal refusals[]{
        {"too few diamonds", "message_failed_apply_tuneup",
         [&] { online.SetServerValue(UserDataIndex::DIAMOND, 4); },
         [&] { online.SetServerValue(UserDataIndex::DIAMOND, 12); }},
        {"signed out", "message_login_first", [&] { data.SetConnectionState(ConnectionState::OFFLINE); },
         [&] { data.SetConnectionState(ConnectionState::ONLINE); }},
        {"server stopped", "message_connection_failed", [&] { online.StopServer(); },
         [&] { online.StartServer(); }},
        {"no network", "message_connection_failed", [&] { online.isReachable = false; },
         [&] { online.isReachable = true; }},
    };
    const CarData saved = Saved();
    Open();
    // Edited once, before the loop, so this one value has to survive the four refusals in a row.
    const float weight = Slide(WEIGHT, 0.1f);
    for (const Refusal& refusal : refusals) {
        // Read before the obstacle is set up, so the check below covers the whole refusal.
        const int diamonds = data.GetPlayerData().diamond;
        refusal.start();
        Apply(refusal.toast);
        EXPECT_THAT(test::ShownToasts(game), ElementsAre(Text(refusal.toast))) << refusal.name;
        refusal.end();
        EXPECT_TRUE(TuneupManager::Instance()->IsOpen()) << refusal.name;
        EXPECT_EQ(data.GetTempTuneupCarData().mass, weight) << refusal.name;
        EXPECT_EQ(car.rig->carData.mass, weight) << refusal.name;
        EXPECT_EQ(Shown(WEIGHT), FormatTuneupValue(KILOGRAMS, weight)) << refusal.name;
        EXPECT_EQ(Saved().mass, saved.mass) << refusal.name;
        EXPECT_EQ(data.GetPlayerData().diamond, diamonds) << refusal.name;
        EXPECT_TRUE(game.Get<engine::Button>("config_apply_tuneup_button").interactable) << refusal.name;
        // Gives the toast time to go. The next round expects exactly one toast on the screen and
        // would otherwise find this one too.
        game.Run(2.5f);
    }
    // After four refusals the server still holds the full amount, so nothing was charged and
    // quietly lost.
    EXPECT_EQ(online.ServerValue(UserDataIndex::DIAMOND), 12);
}

TEST_F(TuneupPurchase, AnAnswerThatComesAfterTheGarageMovedOnTunesOnlyTheCarItWasFor) {
    Open();
    const std::string first = car.name;
    const CarData firstSaved = Saved();
    const float spring = Slide(REAR_SPRING, 0.3f);

    // Within the frame of the request, before the server can answer: the player leaves, the garage shows
    // another car, and that one is being tuned when the answer comes.
    TuneupManager& screen = *TuneupManager::Instance();
    // Called directly, as are the steps after it, because a tap lets frames pass and the answer
    // could come in between.
    screen.ApplyTuneupConfig();
    EXPECT_FALSE(game.Get<engine::Button>("config_apply_tuneup_button").interactable);
    screen.ShowHideTuneupPanel(false);
    // Takes the second name in the list, or the third if the second is the car just tuned, so the
    // two cars differ.
    car.name = std::string(Helper::CarNames[1] == first ? Helper::CarNames[2] : Helper::CarNames[1]);
    SaveRoomyRecord();
    const CarData other = Saved();
    screen.ShowHideTuneupPanel(true);
    engine::Slider& damper = SliderOf(FRONT_DAMPER);
    // An edit to a field that the purchase did not change. It can then be told apart from the
    // bought spring wherever either turns up.
    damper.SetValue(std::lerp(damper.Min(), damper.Max(), 0.7f));
    EXPECT_EQ(data.GetTempTuneupCarData().suspensionFrontDamper, damper.Value());

    player.ExpectToast("message_success_apply_tuneup");
    ASSERT_TRUE(game.RunUntil([&] { return !data.HasTransactionsUnderWay(); }, 10));
    game.Step(2);

    EXPECT_EQ(data.GetCarData(first).suspensionBackSpring, spring);
    // The first car gets what was on the screen when the purchase was made. The damper moved
    // afterwards belongs to the other car.
    EXPECT_EQ(data.GetCarData(first).suspensionFrontDamper, firstSaved.suspensionFrontDamper);
    // The other car's record has neither its own unpaid damper nor the first car's spring.
    EXPECT_EQ(Saved().suspensionFrontDamper, other.suspensionFrontDamper);
    EXPECT_EQ(Saved().suspensionBackSpring, other.suspensionBackSpring);
    // The answer must not reload the open screen either: the copy, the rig and the label still
    // show the other car with its edit.
    EXPECT_EQ(data.GetTempTuneupCarData().name, car.name);
    EXPECT_EQ(data.GetTempTuneupCarData().suspensionFrontDamper, damper.Value());
    EXPECT_EQ(car.rig->carData.name, car.name);
    EXPECT_EQ(car.rig->carData.suspensionFrontDamper, damper.Value());
    EXPECT_EQ(Shown(FRONT_DAMPER), FormatTuneupValue(WHOLE, damper.Value()));
    EXPECT_TRUE(game.Get<engine::Button>("config_apply_tuneup_button").interactable);
    // 12 less 5, on the server and in the game alike, so the charge was made once.
    EXPECT_EQ(online.ServerValue(UserDataIndex::DIAMOND), 7);
    EXPECT_EQ(data.GetPlayerData().diamond, 7);
}

TEST_F(TuneupPurchase, ReopenedBeforeTheAnswerItStartsFromTheSetUpBeingBoughtSoTheNextPurchaseKeepsIt) {
    Open();
    const float spring = Slide(REAR_SPRING, 0.3f);
    TuneupManager& screen = *TuneupManager::Instance();
    screen.ApplyTuneupConfig();
    screen.ShowHideTuneupPanel(false);
    screen.ShowHideTuneupPanel(true);
    // The purchase is still waiting for its answer, so this spring cannot come from a finished
    // one: the reopened copy starts from the set-up that was sent.
    EXPECT_EQ(data.GetTempTuneupCarData().suspensionBackSpring, spring);
    ASSERT_TRUE(game.RunUntil([&] { return !data.HasTransactionsUnderWay(); }, 10));
    game.Run(2.5f);

    const float weight = Slide(WEIGHT, 0.1f);
    Apply("message_success_apply_tuneup");
    // A purchase saves the whole set-up. Had the copy been taken from the old record, buying the
    // weight would have written the old spring back over the paid one.
    EXPECT_EQ(Saved().suspensionBackSpring, spring);
    EXPECT_EQ(Saved().mass, weight);
    // Two purchases, from 12 to 7 to 2.
    EXPECT_EQ(online.ServerValue(UserDataIndex::DIAMOND), 2);
}

/// The game's own server, which keeps its accounts beside the progress.
class BuiltInServer {
public:
    explicit BuiltInServer(test::TestGame& game) : game(game) {}

    // Blocks until the reply is there. A request without one gives a text that is no valid answer,
    // so callers fail on it instead of reading a number.
    std::string Ask(Helper::Endpoint endpoint, platform::Form form) {
        auto& http = game.App().Service<platform::HttpClient>();
        return http.Send({endpoint.Url(), std::move(form)}).get().value_or("(no reply)");
    }
    void Register() {
        Ask(Helper::URL_REGISTER, {{"username", "tuner_one"}, {"password", kPassword}, {"email", kEmail}});
        // Email and password are stored the way the game keeps them, because the second start in
        // the restart test registers nobody and must sign in by itself.
        game.App().Service<platform::Preferences>().SetString(kEmailPreference, kEmail);
        game.App().Service<platform::ProtectedStorage>().Write(kPasswordSecret, kPassword);
        DataManager::Instance()->SetConnectionState(ConnectionState::ONLINE);
    }
    int Diamonds() {
        const std::string reply =
            Ask(Helper::URL_GET_USER_DATA, {{"email", kEmail}, {"index", "2"}, {"password", kPassword}});
        // Throws when the reply holds no value, such as an error or no reply at all, so a failed
        // request cannot pass for a balance.
        return AccountServerProtocol::ParseValue(reply).value();
    }
    void SetDiamonds(int value) {
        const std::string reply = Ask(
            Helper::URL_UPDATE_USER_DATA,
            {{"email", kEmail}, {"value", std::to_string(value)}, {"index", "2"}, {"password", kPassword}});
        // The server answers 0 when it has taken the value. Anything else stops the test, as the
        // balances checked later would be meaningless.
        if (reply != "0") throw std::runtime_error("the server kept its diamonds");
    }

private:
    static constexpr const char* kEmail = "tuner@example.com";
    static constexpr const char* kPassword = "camber all round";
    test::TestGame& game;
};

test::TestGame::Customise InDirectory(const std::filesystem::path& directory) {
    // The path is captured by value because the callback may be called after the argument has
    // gone.
    return [directory](app::ApplicationSetup& setup) { setup.settings.game.dataDirectory = directory; };
}

TEST(TuneupAcrossARestart, ABoughtSetUpCostsFiveDiamondsOnceAndIsOnTheCarInTheNextStartsRace) {
    // Declared outside the inner block, as are the car's name and the bought record, so they
    // outlast the first game. That game is gone before the second opens the same directory.
    const test::TempDir directory;
    std::string tuned;
    CarData bought;
    {
        test::TestGame game(InDirectory(directory.Path()));
        game.RunToScene(kMainMenuScene);
        BuiltInServer server(game);
        server.Register();
        server.SetDiamonds(12);
        playtest::Player player(game.App());
        player.Tap("tutorial_start_close_button");
        player.Tap("menu_tuneup_button");
        DataManager& data = *DataManager::Instance();
        tuned = data.GetCurrentVehicleName();
        ASSERT_FALSE(tuned.empty());

        const CarData before = data.GetCarData(tuned);
        // These four are the values compared with the physics in the race at the end. Each goes to
        // 0.37 of its maximum, so a maximum of 1 would give 0.37.
        for (const TuneupSliderIndex index : {COM_HEIGHT, BRAKE_BALANCE, TRACTION_CONTROL, STEERING_ASSIST})
            player.Slide(RowOf(index).slider, 0.37f * TuneupRange(before, index)->maximum);
        player.Tap("config_apply_tuneup_button");
        player.ExpectToast("message_success_apply_tuneup");
        ASSERT_TRUE(game.RunUntil([&] { return !data.HasTransactionsUnderWay(); }));
        bought = data.GetCarData(tuned);
        // The purchase must have changed something, or the comparisons after the restart would
        // also hold for a set-up that was never saved.
        EXPECT_NE(bought.centerOfMassHeightOffset, before.centerOfMassHeightOffset);
        EXPECT_NE(bought.steeringAssistRatio, before.steeringAssistRatio);
        EXPECT_EQ(server.Diamonds(), 7);
        EXPECT_EQ(player.Read("status_diamond_value"), "7");
    }

    test::TestGame game(InDirectory(directory.Path()));
    game.RunToScene(kMainMenuScene);
    DataManager& data = *DataManager::Instance();
    // The records are compared after the sign-in, so whatever that brings from the server must
    // leave the bought set-up in place as well.
    ASSERT_TRUE(game.RunUntil([&] { return data.IsUserLogin(); }, 10));
    for (const TuneupRow& row : kTuneupRows)
        EXPECT_EQ(data.GetCarData(tuned).*row.field, bought.*row.field) << row.slider;
    // Starting again and signing in must not charge a second time, so the 7 from before the
    // restart stands.
    EXPECT_EQ(BuiltInServer(game).Diamonds(), 7);

    ScenesManager::Instance()->FadeToLevel("track_0");
    game.RunToScene("track_0");
    const auto* racer = Helper::FindTComponentInScene<VehicleManager>();
    ASSERT_NE(racer, nullptr);
    // The race must be driven with the tuned car, otherwise the physics below would be compared
    // with the wrong record.
    ASSERT_EQ(racer->carName, tuned);
    const Korvex::VehicleController& physics = *racer->vehicleController;
    // The last link: the bought values are in force in the race's physics and not just in the
    // record. The spring was not moved by the test, so it shows that untouched fields arrive too.
    EXPECT_EQ(physics.centerOfMassHeightOffset, bought.centerOfMassHeightOffset);
    EXPECT_EQ(physics.brakeBalance, bought.brakeBalance);
    EXPECT_EQ(physics.tractionControlRatio, bought.tractionControlRatio);
    EXPECT_EQ(physics.steeringAssistRatio, bought.steeringAssistRatio);
    EXPECT_EQ(physics.wheels[0]->suspension.spring, bought.suspensionFrontSpring);
}

}  // namespace
}  // namespace game
