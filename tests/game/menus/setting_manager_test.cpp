/*
 * Drives the settings panel in a running game and checks how a choice travels from its control
 * into the stored preferences, and from there into rendering, sound, texts and driving controls.
 * Moving a control stores its value and updates its label at once, while the rest of the game
 * follows only when the settings are saved. Later tests leave the hub for other scenes, where the
 * same manager looks after the control panel, the camera button, the retry button and the camera's
 * glide.
 */
#include "game/menus/setting_manager.h"

#include <gmock/gmock.h>

#include "engine/audio/audio_device.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/widget.h"
#include "game/menus/admob_manager.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/toasts.h"
#include "game/race/vehicle/vehicle_camera_controller.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"
#include "platform/controls/axis_button.h"
#include "platform/controls/steering_wheel.h"
#include "platform/controls/touch_pad.h"
#include "platform/storage/preferences.h"
#include "support/test_game.h"

namespace game {
namespace {

/// The real boot into the hub, with the settings panel open.
class SettingsPanel : public testing::Test {
protected:
    SettingsPanel() {
        game.RunToScene(kMainMenuScene);
        Press("menu_setting_button");
    }

    void Press(std::string_view button) {
        game.Get<engine::Button>(button).Click();
        game.Step();
    }
    std::string LabelOf(std::string_view name) { return game.Get<engine::Label>(name).text; }
    platform::Preferences& Preferences() { return game.App().Service<platform::Preferences>(); }
    // FadeToLevel only begins the change; the game then has to run until the new scene is there.
    void GoTo(std::string_view scene) {
        ScenesManager::Instance()->FadeToLevel(std::string(scene));
        game.RunToScene(scene);
    }

    test::TestGame game;
    // Bound while the members are built, before the constructor body runs to the hub, so the
    // manager must exist as soon as the game does. Tests go on using it after changing scenes, so
    // it must also outlive them.
    SettingManager& settings = *SettingManager::Instance();
};

TEST_F(SettingsPanel, ButtonsCycleAndSlidersRoundAsTheyAreStoredButNothingAppliesBeforeSaving) {
    ASSERT_TRUE(game.Object("SettingPanel").IsActive());
    EXPECT_FALSE(game.Object("MainMenuPanel").IsActive());
    EXPECT_EQ(LabelOf("graphic_quality_value"), "Medium");
    EXPECT_EQ(LabelOf("setting_title"), "Settings");

    std::vector<std::string> labels;
    // Starting from Medium, three presses pass through every quality and return to the first,
    // leaving the stored value as it was.
    for (int press = 0; press < 3; ++press) {
        Press("graphic_quality_button");
        labels.push_back(LabelOf("graphic_quality_value"));
    }
    EXPECT_THAT(labels, testing::ElementsAre("High", "Low", "Medium"));

    game.Get<engine::Slider>("visual_transui_slider").SetValue(0.27f);
    EXPECT_FLOAT_EQ(Preferences().GetFloat("visual_transui_value"), 0.3f);
    // The slider itself moves to the rounded value, so its handle, its label and the stored number
    // agree.
    EXPECT_FLOAT_EQ(game.Get<engine::Slider>("visual_transui_slider").Value(), 0.3f);
    EXPECT_EQ(LabelOf("visual_transui_value"), "0.3");

    Press("graphic_fps_limit_button");   // From 60 to 30.
    Press("graphic_resolution_button");  // From two thirds to the whole window.
    // The presses have stored 30 already, but the running game keeps its old limit until the save.
    EXPECT_EQ(game.World().frameLimit, 60);

    Press("save_button");
    EXPECT_EQ(game.World().frameLimit, 30);
    EXPECT_FLOAT_EQ(game.App().Service<engine::RenderSettings>().viewScale, 1);
    // Medium is stored as 1 and becomes level 2, as the levels count one higher than the stored
    // values.
    EXPECT_EQ(game.App().Service<engine::RenderSettings>().quality, 2);
    EXPECT_THAT(test::ShownToasts(game), testing::ElementsAre("Settings saved."));
}

TEST_F(SettingsPanel, SavingSetsTheMixerTheFrameCounterAndTheLanguage) {
    // The music slider goes to zero and the sound switch to off, so that the mixer check can tell
    // the two kinds of silence apart.
    game.Get<engine::Slider>("audio_bgm_volume_slider").SetValue(0);
    Press("audio_sound_button");
    Press("graphic_show_fps_button");
    Press("other_language_button");
    EXPECT_EQ(LabelOf("other_language_value"), "Bahasa Indonesia");
    // The language button already names the new language, but the texts stay in the old one until
    // the save.
    EXPECT_EQ(LabelOf("setting_title"), "Settings");

    settings.SaveSettings(false);
    const engine::AudioMixer& mixer = game.App().Service<engine::AudioDevice>().Mixer();
    EXPECT_FLOAT_EQ(mixer.GetVolume("MasterVol"), -80);
    // A volume of zero is taken as 0.001, as a logarithm needs a positive number: 20 times the
    // natural logarithm of 0.001 is about -138.155.
    EXPECT_NEAR(mixer.GetVolume("BGMVol"), -138.155f, 0.01f);
    // Switching the sound off works on the master volume alone; the effects keep their own level.
    EXPECT_FLOAT_EQ(mixer.GetVolume("SFXVol"), 0);
    EXPECT_TRUE(game.Object("FPSPanel").IsActive());
    EXPECT_EQ(LabelOf("setting_title"), "Pengaturan");
    // The save translates the hub's texts too, though the hub is hidden behind the settings at
    // this point.
    EXPECT_EQ(LabelOf("menu_career_title"), "Karier");

    // The counter needs some frames before it has a rate to show.
    game.Run(1);
    EXPECT_THAT(LabelOf("fps_value"), testing::HasSubstr("60 FPS"));
}

TEST_F(SettingsPanel, AResetWritesTheDefaultsWithoutApplyingThem) {
    Press("graphic_quality_button");
    game.Get<engine::Slider>("gameplay_steer_sensivity_slider").SetValue(0.9f);
    Press("audio_sound_button");
    // A cycled choice, a slider and a switch have been moved off their defaults, so the reset has
    // one of each kind to bring back, both in the store and on the labels.
    Press("reset_button");
    EXPECT_EQ(Preferences().GetInt("graphic_quality_value"), 1);
    EXPECT_FLOAT_EQ(Preferences().GetFloat("gameplay_steer_sensivity_value"), 0.6f);
    EXPECT_EQ(LabelOf("audio_sound_value"), "On");
    EXPECT_EQ(LabelOf("gameplay_steer_sensivity_value"), "0.6");
}

TEST_F(SettingsPanel, ClosingReturnsToTheHub) {
    Press("setting_close_button");
    EXPECT_FALSE(game.Object("SettingPanel").IsActive());
    EXPECT_TRUE(game.Object("MainMenuPanel").IsActive());
    EXPECT_TRUE(game.Object("StatusPanel").IsActive());
}

TEST_F(SettingsPanel, SteeringControlsAndTheirOpacityFollowTheSavedChoice) {
    // A small scene with the real driving controls and two images tagged TransUI, one of them
    // named limit_trans. It must be written before GoTo asks for it.
    game.AssetOverlay().Write("scenes/Steer.yaml",
                              "objects:\n"
                              "  - prefab: race/driving_controls\n"
                              "  - {name: Hints, Canvas: {}, children: [{name: limit_trans, tag: TransUI, "
                              "Image: {}}, {name: hint, tag: TransUI, Image: {}}]}\n");
    Press("gameplay_steer_button");           // The wheel.
    Press("gameplay_steer_position_button");  // On the right.
    game.Get<engine::Slider>("gameplay_steer_sensivity_slider").SetValue(1);
    GoTo("Steer");
    EXPECT_TRUE(game.Object("ControlPanel").IsActive());
    // The choices were only stored so far. Saving here, with the controls already in the scene, is
    // what arranges them.
    settings.SaveSettings(false);

    // Reads each item's own switch, whatever the state of its parents. The wheel is on the right,
    // so the pedals on the left are the ones that show.
    std::vector<bool> shown;
    for (const char* item : {"Control0_SteerButtons", "Control1_SteeringWheel", "Control2_Tilt",
                             "Control3_PedalsRight", "Control4_PedalsLeft"})
        shown.push_back(game.Object(item).IsActiveSelf());
    EXPECT_THAT(shown, testing::ElementsAre(false, true, false, false, true));
    // An x of 1 is the right edge and an x of 0 the left one.
    EXPECT_EQ(game.Get<engine::Widget>("Control1_SteeringWheel").anchorMin, Vec2(1, 0));
    EXPECT_EQ(game.Get<engine::Widget>("Control4_PedalsLeft").pivot, Vec2(0, 0));
    EXPECT_FLOAT_EQ(game.Get<platform::SteeringWheel>("steering_wheel").maximumSteeringAngle, 420);
    // With a sensitivity of 1 the buttons steer at a rate of 10, negative for the left, and return
    // at twice that.
    EXPECT_FLOAT_EQ(game.Get<platform::AxisButton>("steer_left_button").rate, -10);
    EXPECT_FLOAT_EQ(game.Get<platform::AxisButton>("steer_right_button").returnRate, 20);

    // The opacity was left at its default of 0.8. The image named limit_trans is held at 0.5, the
    // other takes the full value.
    EXPECT_FLOAT_EQ(game.Get<engine::Image>("Hints/limit_trans").color.a, 0.5f);
    EXPECT_FLOAT_EQ(game.Get<engine::Image>("Hints/hint").color.a, 0.8f);
}

TEST_F(SettingsPanel, TheControlPanelSlidesOncePerHalfSecondAndLeavesWithTheRace) {
    Press("setting_close_button");
    EXPECT_FALSE(game.Object("ControlPanel").IsActive());
    GoTo("SkidPad");
    ASSERT_TRUE(game.Object("ControlPanel").IsActive());
    // The resting height is taken before the first slide, as both later positions are measured
    // from it.
    const float top = game.Get<engine::Widget>("ControlPanel").position.y;

    Press("control_panel_button");
    game.Run(0.2f);
    // This press falls within the half second of the first one and must be ignored; if it counted,
    // the panel would slide back and not be shown at the end.
    Press("control_panel_button");
    game.Run(1);
    EXPECT_TRUE(settings.IsControlPanelShown());
    EXPECT_FLOAT_EQ(game.Get<engine::Widget>("ControlPanel").position.y, top - 120);

    GoTo(kMainMenuScene);
    // Gives the panel time to slide back up after the race has gone.
    game.Run(0.5f);
    EXPECT_FALSE(settings.IsControlPanelShown());
    EXPECT_FALSE(game.Object("ControlPanel").IsActive());
    // The height is the result of a movement, so a small error is allowed.
    EXPECT_NEAR(game.Get<engine::Widget>("ControlPanel").position.y, top, 1e-3f);
}

TEST_F(SettingsPanel, TheCameraButtonLendsTheTouchPadOnlyToTheOrbitingCamera) {
    using Mode = Korvex::VehicleCameraController::Mode;
    Press("setting_close_button");
    GoTo("SkidPad");
    // The controller sits on the parent of the main camera's object, not on the camera itself.
    auto& rig =
        *engine::Camera::Main(game.World())->Object().Parent()->Get<Korvex::VehicleCameraController>();

    // The mode is set by hand so that the press starts from a known one and leads into the
    // orbiting camera.
    rig.mode = Mode::SmoothFollow;
    Press("control_camera_button");
    EXPECT_EQ(rig.mode, Mode::MouseOrbit);
    EXPECT_TRUE(game.Object("Touchpad").IsActive());
    EXPECT_EQ(rig.orbit.touchpad.Get(), game.Object("Touchpad").Get<platform::TouchPad>());

    // Assigning the mode does not go through the button, so the touch pad is still lent from the
    // press before. The next press has to take it back, although the camera was not orbiting just
    // now.
    rig.mode = Mode::LookAt;
    Press("control_camera_button");
    EXPECT_EQ(rig.mode, Mode::AttachTo);
    EXPECT_FALSE(game.Object("Touchpad").IsActive());
    EXPECT_FALSE(rig.orbit.touchpad);
}

TEST_F(SettingsPanel, RetryAsksForARewardlessAdAndRunsTheTrackAgain) {
    Press("setting_close_button");
    GoTo("track_0");
    AdmobManager::Instance()->CloseAd();
    std::vector<std::string> loaded;
    const struct Listener : engine::Referable {
    } listener;
    // Connected only after the track has loaded, so the list records nothing but the reload that
    // the retry causes.
    game.World().onSceneLoaded.Connect(listener, [&](const std::string& name) { loaded.push_back(name); });
    // A prize is set first, so that finding none after the press shows that the retry cleared it.
    AdmobManager::Instance()->SetPrizeIndex(int(AdPrizeIndex::DIAMOND));
    Press("control_retry_button");
    EXPECT_EQ(AdmobManager::Instance()->GetPrizeIndex(), int(AdPrizeIndex::NOTHING));
    EXPECT_TRUE(game.RunUntil([&] { return !loaded.empty(); }));
    EXPECT_THAT(loaded, testing::ElementsAre("track_0"));
}

TEST_F(SettingsPanel, TheCameraGlidesToItsNewPlaceAndStopsThereExactly) {
    SceneObject& camera = engine::Camera::Main(game.World())->Object();
    // The target lies about 1.1 units from where the camera stands, far enough to catch it on the
    // way.
    const Vec3 target = camera.local.position + Vec3(0.5f, 0.2f, -1);
    settings.ResetCameraPosition(target);
    game.Run(0.15f);
    EXPECT_GT(glm::distance(camera.local.position, target), 0.1f);
    game.Run(0.2f);
    // Compared exactly and not within a tolerance: the glide must end on the target itself, not
    // merely near it.
    EXPECT_EQ(camera.local.position, target);
}

}  // namespace
}  // namespace game
