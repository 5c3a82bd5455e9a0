#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "game/menus/setting_rules.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/singleton.h"
#include "platform/vehicle/camera/camera_mode.h"

namespace platform {
class TouchPad;
}

namespace game {

/// The settings panel, the in-race control panel and the camera services, for the whole run. It lives under
/// the persistent interface root, beside the panels it owns.
///
/// An edit is stored at once and only shown; nothing takes effect until `SaveSettings`, which the save
/// button, the race's set-up and the garage's first car call, so that every scene gets the stored settings.
///
/// Fields: `DDOLUIObj`, which holds "SettingPanel", "ControlPanel", "FPSPanel" and "Touchpad".
class SettingManager final : public Singleton<SettingManager> {
public:
    /// Applies every stored setting; `isShowNotif` adds the toast and the click.
    void SaveSettings(bool isShowNotif);
    /// Writes every default and shows it, without applying it.
    void ResetSettings();
    /// Relabels the panel from the stored values.
    void UpdateUISettings();
    /// Closing returns to the hub, where there is one.
    void ShowHideSettingsPanel(bool isShow);

    /// One step of a cycling setting, stored and labelled.
    void CycleSetting(std::string_view key);
    /// A slider's value, to the nearest tenth, stored and labelled.
    void StoreSliderSetting(std::string_view key, float value);

    // The in-race control panel. Its buttons reach the race manager, and do nothing without one.
    void ShowHideControlPanel();
    void SetControlPanel(bool isActive);
    void ResetCarPosition();
    void SetCameraMode();
    void RetryGame();
    void LoadMainMenuScene();
    /// Starts or stops the race's replay recording.
    void RecordReplay(bool isRecord);

    // Camera services for the menus. Each does nothing without a main camera.
    void EnableBlurEffect(bool isEnable);
    /// Shows the camera's touch pad and lends it to the orbiting camera, or hides and takes it back.
    void EnableTouchpadUI(bool isEnable);
    void ManualRotateTouchpadUI(bool isManual);
    /// Glides the main camera's local position there over 0.3 seconds.
    void ResetCameraPosition(Vec3 newPos);
    /// Swings the orbiting camera round to that view of the car.
    void AimCamera(Korvex::OrbitAim aim);

    bool IsControlPanelShown() const { return isShowControl; }

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void InitializeUISettings();
    void ShowSetting(const SettingRow& row, float value);
    void OnSceneLoaded(const std::string& name);
    void OpenLink(std::string_view link);
    void Click();

    // The apply steps that need the scene.
    void ApplyPostProcessing(const AppliedSettings& applied);
    void ApplyTransparency(float value);
    void ApplySteering(const AppliedSettings& applied);
    void ApplyAudio(const AppliedSettings& applied);

    Routine HoldSlideGuard();
    Routine MoveCamera(Ref<SceneObject> camera, Vec3 newPos);

    Ref<SceneObject> DDOLUIObj;
    ByName<engine::Label> textSettingDict;
    ByName<engine::Button> buttonSettingDict;
    ByName<engine::Slider> sliderSettingDict;
    Ref<SceneObject> settingsPanelObj;
    Ref<SceneObject> controlPanelObj;
    Ref<SceneObject> FPSPanelObj;
    Ref<SceneObject> touchpadObj;
    Ref<engine::Label> fpsLabel;
    float sWidth = 0;
    float sHeight = 0;
    bool isShowControl = false;
    bool isAnimateControl = false;
    std::string sceneName;

    float fpsSeconds = 0;
    int fpsFrames = 0;
};

}  // namespace game
