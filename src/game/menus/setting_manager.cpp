/*
 * Carries the player's settings from the panel controls into storage, and from storage into the
 * running scene. OnCreate finds the panels and fills the name maps that the later methods look
 * controls up in; OnFirstFrame then connects handlers to those controls. Each handler writes one
 * value and refreshes its label, while SaveSettings reads the whole set back through ApplyAll and
 * hands the result to the renderer, the camera effects, the tagged interface objects, the steering
 * input and the mixer. The remaining methods serve the race's control bar and the main camera,
 * which is looked up afresh on each call because scenes come and go.
 */
#include "game/menus/setting_manager.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/graphics/icon.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/ui.h"
#include "engine/ui/widget.h"
#include "game/menus/camera_effects.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/open_link.h"
#include "game/menus/race_link.h"
#include "game/race/vehicle/vehicle_camera_controller.h"
#include "game/race/vehicle/vehicle_standard_input.h"
#include "game/shell/animate.h"
#include "game/shell/game_config.h"
#include "game/shell/message_manager.h"
#include "game/shell/scene_names.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"
#include "platform/controls/axis_button.h"
#include "platform/controls/steering_wheel.h"
#include "platform/controls/touch_pad.h"
#include "platform/storage/preferences.h"

namespace game {
namespace {

// Times both the slide of the control bar and the guard that blocks a second press, so the two end
// together.
constexpr float kSlideSeconds = 0.5f;
constexpr float kCameraMoveSeconds = 0.3f;
// Shortest time over which frames are counted before the FPS label changes.
constexpr float kFpsSampleSeconds = 0.5f;
// The settings panel's margins in canvas units: below the status bar, or below a race's control bar.
constexpr float kPanelTop = 80;
constexpr float kPanelTopInRace = 136;
constexpr float kPanelBottom = 24;
constexpr std::string_view kLimitedTransparency = "limit_trans";
// Any key from the settings table would do here: ResetSettings writes them all, so once it has run
// this key exists and later runs keep the player's values.
constexpr std::string_view kFirstRunKey = "graphic_quality_value";

/// The label text of anything on the panels that is not a setting.
std::string StaticTextKey(std::string_view name) { return ValueTextKey(name, 0); }

// Null when the world has no main camera, which callers have to check; a current world is
// required.
engine::SceneObject* MainCamera() {
    engine::Camera* camera = engine::Camera::Main(*engine::World::Current());
    return camera ? &camera->Object() : nullptr;
}

/// The rig whose first child carries the main camera.
Korvex::VehicleCameraController* MainCameraRig() {
    engine::SceneObject* camera = MainCamera();
    engine::SceneObject* rig = camera ? camera->Parent() : nullptr;
    return rig ? rig->Get<Korvex::VehicleCameraController>() : nullptr;
}

// Anchors and pivot share one lower corner, so a zero position puts the item's own corner exactly
// on its parent's corner. An item without a widget is left where it is.
void Place(SceneObject& item, SteeringLayout::Side side) {
    auto* widget = item.Get<engine::Widget>();
    if (!widget) return;
    const Vec2 corner = side == SteeringLayout::Side::Left ? Vec2(0, 0) : Vec2(1, 0);
    widget->anchorMin = widget->anchorMax = widget->pivot = corner;
    widget->position = Vec2(0);
}

/// The first child of the first child of `item`'s child number `which`, as the steering buttons are laid out.
SceneObject* Grandchild(SceneObject& item, std::size_t which) {
    auto children = item.Children();
    // Too few children, or a holder with none of its own, gives null, which the rate setter in
    // ApplySteering accepts.
    if (std::ranges::distance(children) <= std::ptrdiff_t(which)) return nullptr;
    SceneObject& holder = *std::ranges::next(children.begin(), std::ptrdiff_t(which));
    auto inner = holder.Children();
    return inner.empty() ? nullptr : &*inner.begin();
}

void ReturnToHub() {
    if (auto* hub = MainMenuManager::Instance()) hub->ShowHideMainMenuPanel(true, true);
}

void RefreshHub() {
    if (auto* hub = MainMenuManager::Instance()) hub->UpdateUISettings();
}

}  // namespace

// The link must be loaded before OnCreate, which dereferences it without a check.
void SettingManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    fields.RequireLink("DDOLUIObj", DDOLUIObj);
}

void SettingManager::OnCreate() {
    // The size may not be known this early; SaveSettings asks again when either side is still
    // zero.
    const Vec2 window = Service<engine::Ui>().Layout().WindowSize();
    sWidth = window.x;
    sHeight = window.y;

    settingsPanelObj = &RequireChild(*DDOLUIObj, "SettingPanel");
    controlPanelObj = &RequireChild(*DDOLUIObj, "ControlPanel");
    FPSPanelObj = &RequireChild(*DDOLUIObj, "FPSPanel");
    touchpadObj = &RequireChild(*DDOLUIObj, "Touchpad");
    fpsLabel = &RequireChild<engine::Label>(*FPSPanelObj, "fps_value");
    for (const Ref<SceneObject>& panel : {settingsPanelObj, controlPanelObj, FPSPanelObj, touchpadObj})
        panel->SetActive(false);

    // Only the two panels: the toasts and the frame counter, also under the root, label themselves.
    for (SceneObject* panel : {settingsPanelObj.Get(), controlPanelObj.Get()}) {
        // Both panels share these maps, so a control is found by its name alone, whichever panel
        // holds it.
        textSettingDict.merge(Helper::FindTComponentsInChildren<engine::Label>(*panel));
        buttonSettingDict.merge(Helper::FindTComponentsInChildren<engine::Button>(*panel));
        sliderSettingDict.merge(Helper::FindTComponentsInChildren<engine::Slider>(*panel));
    }
}

// The subscription lasts only while the object is enabled, so the handler is not called on a
// disabled manager.
void SettingManager::OnEnable() {
    GetWorld().onSceneLoaded.Connect(*this, [this](const std::string& name) { OnSceneLoaded(name); });
}

void SettingManager::OnDisable() { GetWorld().onSceneLoaded.Disconnect(this); }

void SettingManager::OnFirstFrame() {
    // The order of these steps matters. Defaults have to be stored before anything reads them, and
    // InitializeUISettings has to set the slider ranges before UpdateUISettings moves the sliders
    // to the stored values.
    if (!Service<platform::Preferences>().HasKey(kFirstRunKey)) ResetSettings();
    InitializeUISettings();
    UpdateUISettings();
}

void SettingManager::OnFrame() {
    // While the counter is hidden its totals stand still, and counting resumes from them when it
    // is shown again.
    if (!FPSPanelObj->IsActive()) return;
    fpsSeconds += Time().frameSeconds;
    ++fpsFrames;
    if (fpsSeconds < kFpsSampleSeconds) return;
    // Divides by the time that really passed, since the last frame usually overshoots the half
    // second: 30 frames in 0.5 seconds show 60 FPS, and 30 in 0.6 show 50.
    fpsLabel->text = fmt::format("{:.0f} FPS", float(fpsFrames) / fpsSeconds);
    fpsSeconds = 0;
    fpsFrames = 0;
}

void SettingManager::InitializeUISettings() {
    const auto wire = [this](std::string_view name, auto action) {
        buttonSettingDict[name].onClick.Connect(*this, action);
    };
    wire("control_reset_button", [this] { ResetCarPosition(); });
    wire("control_panel_button", [this] { ShowHideControlPanel(); });
    wire("control_camera_button", [this] { SetCameraMode(); });
    wire("control_setting_button", [this] { ShowHideSettingsPanel(true); });
    wire("control_retry_button", [this] { RetryGame(); });
    wire("control_main_menu_button", [this] { LoadMainMenuScene(); });
    wire("setting_close_button", [this] { ShowHideSettingsPanel(false); });
    wire("other_support_button", [this] { OpenLink("mailto:" + Service<GameConfig>().supportMail); });
    wire("other_privacy_policy_button", [this] { OpenLink(Service<GameConfig>().privacyPage); });
    wire("reset_button", [this] { ResetSettings(); });
    wire("save_button", [this] { SaveSettings(true); });

    for (const SettingRow& row : kSettingRows) {
        // The handlers below keep this view after the loop ends, which works because the table and
        // its key text last for the whole run.
        const std::string_view key = row.key;
        if (row.IsSlider()) {
            engine::Slider& slider = sliderSettingDict[row.control];
            // The range is set before the handler is connected, so a change of value caused by the
            // new range cannot overwrite the stored setting.
            slider.SetRange(row.min, row.max);
            slider.onValueChanged.Connect(*this,
                                          [this, key](float value) { StoreSliderSetting(key, value); });
        } else {
            wire(row.control, [this, key] { CycleSetting(key); });
        }
    }
}

// Steps on from the stored value rather than from the label, and ReadSetting has already replaced
// one the row refuses. A setting with values 0 to 2 that stands at 2 goes back to 0. An unknown
// key or a slider's key is ignored, without a click.
void SettingManager::CycleSetting(std::string_view key) {
    const SettingRow* row = FindSetting(key);
    if (!row || row->IsSlider()) return;
    auto& preferences = Service<platform::Preferences>();
    const int value = NextValue(*row, int(ReadSetting(preferences, *row)));
    WriteSetting(preferences, *row, float(value));
    ShowSetting(*row, float(value));
    Click();
}

void SettingManager::StoreSliderSetting(std::string_view key, float value) {
    const SettingRow* row = FindSetting(key);
    if (!row || !row->IsSlider()) return;
    // A drag to 0.64 is stored as 0.6, and ShowSetting then moves the slider to 0.6. That raises
    // the change event again, but rounding 0.6 gives 0.6, so the exchange settles. No click is
    // played here, which keeps such echoes silent.
    const float stored = RoundToTenth(value);
    WriteSetting(Service<platform::Preferences>(), *row, stored);
    ShowSetting(*row, stored);
}

void SettingManager::ShowSetting(const SettingRow& row, float value) {
    // A setting without a label is still stored, and its slider still moves.
    if (const auto label = textSettingDict.find(row.key); label != textSettingDict.end()) {
        // A slider shows its number, such as 0.6; a cycling setting shows a text looked up by key
        // and value, such as audio_sound_value_1.
        label->second->text = row.IsSlider() ? TenthText(value) : Text(ValueTextKey(row.key, int(value)));
    }
    // Its change event stores the same value again, which changes nothing more.
    if (row.IsSlider()) sliderSettingDict[row.control].SetValue(value);
}

void SettingManager::ResetSettings() {
    auto& preferences = Service<platform::Preferences>();
    // Goes through the whole table, so the language and the sound switch return to their defaults
    // along with the graphics.
    for (const SettingRow& row : kSettingRows) {
        WriteSetting(preferences, row, row.defaultValue);
        ShowSetting(row, row.defaultValue);
    }
    Click();
}

void SettingManager::UpdateUISettings() {
    const auto& preferences = Service<platform::Preferences>();
    // Captions and setting labels share one map. A name missing from the settings table is a
    // caption and takes the text key with _0 added; the setting labels are left to the loop below,
    // which needs their stored values.
    for (const auto& [name, label] : textSettingDict) {
        if (!FindSetting(name)) label->text = Text(StaticTextKey(name));
    }
    for (const SettingRow& row : kSettingRows) ShowSetting(row, ReadSetting(preferences, row));
}

void SettingManager::SaveSettings(bool isShowNotif) {
    // The screen never dims: the window keeps the desktop's screensaver off for as long as it is open.
    const AppliedSettings applied = ApplyAll(Service<platform::Preferences>());

    // Covers a window size that was still unknown in OnCreate.
    if (sWidth <= 0 || sHeight <= 0) {
        const Vec2 window = Service<engine::Ui>().Layout().WindowSize();
        sWidth = window.x;
        sHeight = window.y;
    }
    auto& render = Service<engine::RenderSettings>();
    render.quality = applied.qualityLevel;
    // Only the 3D view is drawn smaller; the window and the interface keep the player's size.
    const AppliedSettings::Size size = applied.ResolutionOf(sWidth, sHeight);
    // Both sides shrink by the same ratio, so the width alone gives the scale: 1280 of 1920 makes
    // about 0.67. The test for zero prevents a division by zero when the window still has no size.
    render.viewScale = sWidth > 0 ? std::clamp(float(size.width) / sWidth, 0.1f, 1.0f) : 1.0f;
    GetWorld().frameLimit = applied.frameLimit;
    FPSPanelObj->SetActive(applied.showFps);

    ApplyPostProcessing(applied);
    ApplyTransparency(applied.transparency);
    ApplySteering(applied);
    ApplyAudio(applied);
    if (auto* text = TextManager::Instance()) text->SetDefaultLanguage(applied.language);

    // Relabelling comes after the language is set above, so that the panel and the hub look their
    // texts up in the new language.
    UpdateUISettings();
    RefreshHub();
    if (isShowNotif) {
        Toast("message_setting_save");
        Click();
    }
}

void SettingManager::ApplyPostProcessing(const AppliedSettings& applied) {
    // Asked once and used for both effects, so they agree on the scene. The answer holds for the
    // moment of the call, which is why the settings are applied again for another scene.
    const bool inMainMenu = Helper::IsMainMenuScene();
    CameraEffects::SetPostProcessing({.enabled = applied.postProcessing,
                                      .bloom = applied.bloom,
                                      .contrast = applied.contrast,
                                      .brightness = applied.brightness},
                                     inMainMenu);
    CameraEffects::SetMotionBlur(applied.MotionBlur(inMainMenu));
}

// Alpha is set outright, not multiplied, so applying the same value twice changes nothing more.
// One object may carry several of the three components and each is handled. The cap for objects
// named limit_trans affects images only; labels and icons take the full value.
void SettingManager::ApplyTransparency(float value) {
    for (SceneObject* object : Helper::FindAllObjectByTag("TransUI")) {
        if (auto* image = object->Get<engine::Image>())
            image->color.a = TransparencyAlpha(value, object->Name() == kLimitedTransparency);
        if (auto* label = object->Get<engine::Label>()) label->color.a = value;
        if (auto* icon = object->Get<engine::Icon>()) icon->color.a = value;
    }
}

void SettingManager::ApplySteering(const AppliedSettings& applied) {
    const std::vector<SceneObject*> items = Helper::FindAllObjectByTag("ControlUI");
    // A scene without steering controls has nothing to lay out, and the code below relies on there
    // being at least one item.
    if (items.empty()) return;
    // The index of an item is its meaning here: the steer setting picks the item with that number,
    // item 0 holds the two steering buttons and item 1 the wheel. Reordering the tagged objects
    // would apply rates and visibility to the wrong control.
    const SteeringLayout layout =
        PlanSteering(int(items.size()), applied.steer, applied.steerSide, applied.sensitivity);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // An unset value means that the plan has no say, so the item keeps its present visibility.
        if (layout.items[i].shown) items[i]->SetActive(*layout.items[i].shown);
        Place(*items[i], layout.items[i].side);
    }
    if (auto* input = Helper::FindTComponentInScene<Korvex::VehicleStandardInput>())
        input->IsAccelerometer = applied.steer == 2;

    // A missing button or axis is skipped, so a scene may have only some of the controls.
    const auto setRate = [&](SceneObject* button, float rate) {
        auto* axis = button ? button->Get<platform::AxisButton>() : nullptr;
        if (!axis) return;
        axis->rate = rate;
        axis->returnRate = layout.returnRate;
    };
    // Child 0 steers left with a negative rate and child 1 right with a positive one.
    setRate(Grandchild(*items[0], 0), layout.leftRate);
    setRate(Grandchild(*items[0], 1), layout.rightRate);
    if (items.size() > 1) {
        auto children = items[1]->Children();
        if (!children.empty()) {
            if (auto* wheel = (*children.begin()).Get<platform::SteeringWheel>())
                wheel->maximumSteeringAngle = layout.wheelDegrees;
        }
    }
}

void SettingManager::ApplyAudio(const AppliedSettings& applied) {
    auto* sound = SoundManager::Instance();
    if (!sound) return;
    engine::AudioMixer& mixer = sound->MasterMixer();
    // Switching the sound off lowers only the master channel; music and effects keep their own
    // levels and return with it.
    mixer.SetVolume("MasterVol", applied.masterDecibels);
    mixer.SetVolume("BGMVol", applied.musicDecibels);
    mixer.SetVolume("SFXVol", applied.effectsDecibels);
}

void SettingManager::ShowHideSettingsPanel(bool isShow) {
    if (!isShow) ReturnToHub();
    if (isShow) {
        // In a race the panel stands below the control bar, which stays slid in above it.
        if (auto* widget = settingsPanelObj->Get<engine::Widget>()) {
            // Worked out at each opening, because the control bar may have appeared or gone since
            // the last one.
            const float top = controlPanelObj->IsActive() ? kPanelTopInRace : kPanelTop;
            widget->ApplyMargin({.low = {0, kPanelBottom}, .high = {0, top}});
        }
    }
    settingsPanelObj->SetActive(isShow);
    Click();
}

void SettingManager::OnSceneLoaded(const std::string& name) {
    // ShowHideControlPanel is a toggle, so it is called only for an open bar; without the test it
    // would open a shut one.
    if (isShowControl) ShowHideControlPanel();
    // Every scene other than these two is treated as a race.
    controlPanelObj->SetActive(name != kMainMenuScene && name != kInitializeScene);
    sceneName = name;
}

void SettingManager::ShowHideControlPanel() {
    // A press during a slide is dropped, since it would flip the flag and start a second move
    // while the first is under way.
    if (isAnimateControl) return;
    StartRoutine(HoldSlideGuard(), "HoldSlideGuard");
    isShowControl = !isShowControl;
    Animate::Move(*controlPanelObj, kSlideSeconds, isShowControl);
    if (auto* tab =
            Helper::FindComponentInChildren<engine::Icon>(buttonSettingDict["control_panel_button"].Object()))
        tab->Show(isShowControl ? "chevron-up" : "chevron-down");
    Click();
}

// Has to run to its end: its last line is the one place that clears the flag, and until then the
// bar ignores presses.
Routine SettingManager::HoldSlideGuard() {
    isAnimateControl = true;
    co_await Seconds(kSlideSeconds);
    isAnimateControl = false;
}

// Switches the whole bar on or off at once, leaving isShowControl and the slide position as they
// are.
void SettingManager::SetControlPanel(bool isActive) { controlPanelObj->SetActive(isActive); }

void SettingManager::ResetCarPosition() {
    RaceLink::ResetCarPosition();
    Click();
}

void SettingManager::SetCameraMode() {
    if (auto* rig = MainCameraRig()) {
        rig->CustomNextCameraMode();
        // The mode is read after the step, so the touch pad follows the mode just entered: shown
        // in MouseOrbit, hidden in the others.
        EnableTouchpadUI(rig->mode == Korvex::VehicleCameraController::Mode::MouseOrbit);
    }
    Click();
}

void SettingManager::RetryGame() {
    RaceLink::Retry();
    Click();
}

void SettingManager::LoadMainMenuScene() {
    RaceLink::LeaveForMainMenu();
    Click();
}

void SettingManager::RecordReplay(bool isRecord) {
    // The click sounds only when the toggle reports success.
    if (!RaceLink::ToggleRecording(isRecord)) return;
    Click();
}

void SettingManager::EnableBlurEffect(bool isEnable) {
    if (MainCamera()) CameraEffects::SetBackgroundBlur(isEnable);
}

void SettingManager::EnableTouchpadUI(bool isEnable) {
    auto* rig = MainCameraRig();
    if (!rig) return;
    // The pad is lent before it is shown and hidden before it is taken back, so it is not left
    // visible without a camera to turn.
    if (isEnable) {
        rig->orbit.touchpad = touchpadObj->Get<platform::TouchPad>();
        touchpadObj->SetActive(true);
    } else {
        touchpadObj->SetActive(false);
        rig->orbit.touchpad = {};
    }
}

void SettingManager::ManualRotateTouchpadUI(bool isManual) {
    auto* rig = MainCameraRig();
    if (!rig) return;
    auto* pad = touchpadObj->Get<platform::TouchPad>();
    // Lends the pad as well, but leaves its visibility alone, unlike EnableTouchpadUI.
    rig->orbit.touchpad = pad;
    if (pad) pad->manualRotate = isManual;
}

void SettingManager::ResetCameraPosition(Vec3 newPos) {
    if (SceneObject* camera = MainCamera()) StartRoutine(MoveCamera(camera, newPos), "MoveCamera");
}

void SettingManager::AimCamera(Korvex::OrbitAim aim) {
    if (auto* rig = MainCameraRig()) rig->orbit.aim = aim;
}

Routine SettingManager::MoveCamera(Ref<SceneObject> camera, Vec3 newPos) {
    const Vec3 start = camera->local.position;
    for (float t = 0;;) {
        // The camera can be destroyed with its scene between two frames, so the reference is
        // tested again after each wait.
        if (!camera) co_return;
        // Ends on the exact target instead of an interpolated position. With frames of 0.125
        // seconds the blend runs through about 0.42 and 0.83, is clamped to 1 on the third frame,
        // and the fourth pass writes newPos and stops.
        if (t >= kCameraMoveSeconds) {
            camera->local.position = newPos;
            co_return;
        }
        t += Time().frameSeconds;
        camera->local.position = glm::mix(start, newPos, std::clamp(t / kCameraMoveSeconds, 0.0f, 1.0f));
        co_await NextFrame();
    }
}

void SettingManager::OpenLink(std::string_view link) {
    // A bare mailto: is what the support button passes when no address is configured, so nothing
    // is opened then, though the click still sounds.
    if (!link.empty() && link != "mailto:") OpenWithDesktop(link);
    Click();
}

void SettingManager::Click() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

}  // namespace game
