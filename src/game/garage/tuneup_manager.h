#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "game/data/account/purchases.h"
#include "game/data/rules/tuneup.h"
#include "game/garage/stance.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/singleton.h"

namespace game {

class VehicleManager;

/// The tune-up screen of the main menu: 28 sliders over the physics of the car that the garage shows. Every
/// edit goes to the data store's copy and onto the car at once; the apply button buys the copy for
/// diamonds, and closing without buying puts the saved set-up back on the car. The wheels glide to a new
/// offset or camber instead of jumping, and the body settles on its springs by itself.
///
/// Fields: `mainMenuUIObj`, which holds "TuneupPanel" with "TuneupWarningPanel", the sliders and labels of
/// `kTuneupRows`, and the buttons "back_garage_button", "config_apply_tuneup_button" and
/// "tuneup_warning_button".
class TuneupManager final : public Singleton<TuneupManager> {
public:
    /// Whether the garage shows a car that the screen could tune.
    static bool HasCar();

    /// Opening takes a copy of the shown car's record and fills the sliders from it; closing shows the
    /// saved record again and returns to the hub.
    void ShowHideTuneupPanel(bool isShow);
    /// Every slider's range and value from the saved record, and the listeners wired.
    void InitializeUISettings();
    /// Every label to its text key, and the value labels to the record.
    void UpdateUISettings();
    void SetTempTuneupSliderCarData(TuneupSliderIndex index, std::string_view name);
    /// Puts one slider's value into the copy and onto the car.
    void SetTuneupSliderCarData(TuneupSliderIndex index, std::string_view name);
    void SetTempTuneupCarData();
    void ResetTempTuneupCarData();
    /// Buys the copy for the car it was taken from, whatever the garage shows when the server answers.
    void ApplyTuneupConfig();
    void ShowHideWarning();

    bool IsOpen() const { return tuneupPanelObj->IsActive(); }
    const std::string& CarName() const { return carName; }

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnFrame() override;

    Routine Buy(std::string boughtFor);
    void OnBought(TransactionResultCode code, const std::string& boughtFor);
    /// Hands a record to the car's physics, keeping the wheels where they are shown.
    void ShowOnCar(bool isTempRecord);
    void ShowStance(const Stance& stance) const;
    void ClickOncePerMovement(engine::Slider& slider);

    Ref<SceneObject> mainMenuUIObj;
    ByName<engine::Label> textTuneupDict;
    ByName<engine::Button> buttonTuneupDict;
    ByName<engine::Slider> sliderTuneupDict;
    Ref<SceneObject> tuneupPanelObj;
    Ref<SceneObject> tuneupWarningObj;
    bool isTemp = false;
    std::string carName;

    Ref<VehicleManager> rig;  ///< The car whose wheels glide; it goes with the garage's choice.
    std::optional<Stance> shownStance;
    Ref<engine::Slider> lastMoved;
    double lastMoveTime = 0;  ///< Seconds of game time.
    bool isBuying = false;
};

}  // namespace game
