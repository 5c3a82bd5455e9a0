/*
 * Lets the player try tuning values on the current car and buy them. Opening sets up a temporary
 * record for the car, fills the sliders and connects their handlers; a slider change is then
 * clamped, written to the temporary record, put on the car and shown as text. Closing puts the
 * saved record back on the car, while a purchase runs as a routine beside the panel. The wheels
 * follow with a delay: ShowOnCar gives the car its record, and OnFrame eases the shown stance
 * toward it.
 */
#include "game/garage/tuneup_manager.h"

#include <fmt/format.h>

#include "engine/ui/graphics/image.h"
#include "game/data/data_manager.h"
#include "game/garage/tuneup_rows.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/setting_manager.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/display_helpers.h"
#include "game/shell/message_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"

namespace game {
namespace {

/// The camera stands aside on opening, so that the car shows beside the panel.
constexpr Vec3 kTuningCamera{-0.55f, 0.7f, 0};
constexpr Vec3 kHubCamera{0, 0.7f, 0};
/// A front three-quarter, so that the stance and the front wheels show whole beside the card, on
/// four-by-three screens too, however far the hub's orbit had turned.
constexpr Korvex::OrbitAim kTuningView{.yaw = -140, .pitch = 10};
constexpr std::string_view kWarningOpenColor = "#F05D5D";
constexpr std::string_view kValueColor = "#18DCFF";
constexpr std::string_view kLockedValueColor = "#97A0BA";  ///< Of a value that the upgrades have yet to free.
/// Changes of one slider closer together than this are one movement, with one click.
constexpr double kMovementGapSeconds = 0.25;

constexpr std::string_view kBackButton = "back_garage_button";
constexpr std::string_view kApplyButton = "config_apply_tuneup_button";
constexpr std::string_view kWarningButton = "tuneup_warning_button";
constexpr std::string_view kPriceLabel = "config_apply_tuneup_price";

void PlaySound(SFXIndex index) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(index);
}

}  // namespace

bool TuneupManager::HasCar() {
    const auto* data = DataManager::Instance();
    return Instance() && data && data->GetCurrentVehicleManager() && !data->GetCurrentVehicleName().empty();
}

void TuneupManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    fields.RequireLink("mainMenuUIObj", mainMenuUIObj);
}

void TuneupManager::OnCreate() {
    tuneupPanelObj = &RequireChild(*mainMenuUIObj, "TuneupPanel");
    tuneupWarningObj = &RequireChild(*tuneupPanelObj, "TuneupWarningPanel");
    textTuneupDict = Helper::FindTComponentsInChildren<engine::Label>(*tuneupPanelObj);
    buttonTuneupDict = Helper::FindTComponentsInChildren<engine::Button>(*tuneupPanelObj);
    sliderTuneupDict = Helper::FindTComponentsInChildren<engine::Slider>(*tuneupPanelObj);
    // A row that the panel lacks fails here, with its name, and not at the first edit.
    for (const TuneupRow& row : kTuneupRows) {
        sliderTuneupDict[row.slider];
        textTuneupDict[row.value];
    }
    tuneupWarningObj->SetActive(false);
    tuneupPanelObj->SetActive(false);
}

void TuneupManager::ShowHideTuneupPanel(bool isShow) {
    if (!isShow) {
        if (auto* hub = MainMenuManager::Instance()) hub->ShowHideMainMenuPanel(true, true);
    }
    if (auto* settings = SettingManager::Instance()) {
        settings->EnableBlurEffect(!isShow);
        settings->ManualRotateTouchpadUI(isShow);
        settings->ResetCameraPosition(isShow ? kTuningCamera : kHubCamera);
        if (isShow) settings->AimCamera(kTuningView);
    }
    if (isShow) {
        // The order matters: the first call sets carName, which the next two need. isTemp is still
        // false when a closed panel opens, so the first texts come from the saved record, and
        // those after an edit from the temporary one.
        SetTempTuneupCarData();
        InitializeUISettings();
        UpdateUISettings();
        isTemp = true;
    } else {
        ResetTempTuneupCarData();
        isTemp = false;
    }
    tuneupPanelObj->SetActive(isShow);
    PlaySound(SFXIndex::Click);
}

void TuneupManager::InitializeUISettings() {
    // Handlers come off before the sliders are filled, so that filling one cannot pass for an edit
    // by the player, and a panel opened again does not end up with two handlers on a control.
    buttonTuneupDict[kBackButton].onClick.Disconnect(this);
    buttonTuneupDict[kApplyButton].onClick.Disconnect(this);
    buttonTuneupDict[kWarningButton].onClick.Disconnect(this);
    for (const TuneupRow& row : kTuneupRows) sliderTuneupDict[row.slider].onValueChanged.Disconnect(this);

    for (const TuneupRow& row : kTuneupRows) {
        SetTempTuneupSliderCarData(row.index, row.slider);
        const bool isOpen = sliderTuneupDict[row.slider].interactable;
        textTuneupDict[row.value].color = Helper::ToColor(isOpen ? kValueColor : kLockedValueColor);
    }

    buttonTuneupDict[kBackButton].onClick.Connect(*this, [this] { ShowHideTuneupPanel(false); });
    buttonTuneupDict[kApplyButton].onClick.Connect(*this, [this] { ApplyTuneupConfig(); });
    buttonTuneupDict[kWarningButton].onClick.Connect(*this, [this] { ShowHideWarning(); });
    for (const TuneupRow& row : kTuneupRows) {
        // The handler keeps a reference to its row in kTuneupRows, which outlasts the loop.
        sliderTuneupDict[row.slider].onValueChanged.Connect(
            *this, [this, &row](float) { SetTuneupSliderCarData(row.index, row.slider); });
    }
    // A purchase may still be running when the panel is opened again; the button then stays off
    // until Buy ends.
    buttonTuneupDict[kApplyButton].interactable = !isBuying;
}

void TuneupManager::UpdateUISettings() {
    // Every label first gets the text under its own name; the price and the values are not fixed
    // texts, so they are written over it afterwards.
    for (const auto& [name, label] : textTuneupDict) label->text = Text(name);
    textTuneupDict[kPriceLabel].text = fmt::format("<sprite=8>{}", Purchase::kTuneupDiamonds);
    const auto* data = DataManager::Instance();
    if (!data || carName.empty()) return;
    const CarData shown = isTemp ? data->GetTempTuneupCarData() : data->GetCarData(carName);
    for (const TuneupRow& row : kTuneupRows) textTuneupDict[row.value].text = TuneupValueText(row, shown);
}

void TuneupManager::SetTempTuneupSliderCarData(TuneupSliderIndex index, std::string_view name) {
    const auto* data = DataManager::Instance();
    if (!data || carName.empty()) return;
    const std::optional<SliderRange> range = data->GetSliderTuneupCarData(carName, index);
    if (!range) return;
    engine::Slider& slider = sliderTuneupDict[name];
    // The range goes in first, so that the value is set against the limits of this car and not the
    // last one's.
    slider.SetRange(range->minimum, range->maximum);
    slider.SetValue(range->value);
    // A range that the upgrades have yet to open.
    slider.interactable = range->maximum > range->minimum;
}

void TuneupManager::SetTuneupSliderCarData(TuneupSliderIndex index, std::string_view name) {
    auto* data = DataManager::Instance();
    if (!data || carName.empty()) return;
    engine::Slider& slider = sliderTuneupDict[name];
    // The limits are sorted because std::clamp is undefined when the low one exceeds the high one:
    // a slider from 0.3 down to 0.1 clamps to between 0.1 and 0.3.
    const float value = std::clamp(slider.Value(), std::min(slider.Min(), slider.Max()),
                                   std::max(slider.Min(), slider.Max()));
    data->SetTuneupCarData(index, value);
    ShowOnCar(true);
    UpdateUISettings();
    ClickOncePerMovement(slider);
}

void TuneupManager::SetTempTuneupCarData() {
    auto* data = DataManager::Instance();
    if (!data) return;
    carName = data->GetCurrentVehicleName();
    if (!carName.empty()) data->SetTempTuneupCarData(carName);
}

void TuneupManager::ResetTempTuneupCarData() {
    const auto* data = DataManager::Instance();
    if (!data) return;
    // The car may have changed since the panel opened, so the one that is current now gets its
    // saved record back.
    carName = data->GetCurrentVehicleName();
    if (!carName.empty()) ShowOnCar(false);
}

void TuneupManager::ApplyTuneupConfig() {
    // Buy takes for granted that the data manager exists and that no other purchase from this
    // panel is running.
    if (isBuying || carName.empty() || !DataManager::Instance()) return;
    StartRoutine(Buy(carName), "ApplyTuneupConfig");
}

// boughtFor is a copy, because carName can change while the purchase is awaited; OnBought compares
// the two.
Routine TuneupManager::Buy(std::string boughtFor) {
    isBuying = true;
    engine::Button& apply = buttonTuneupDict[kApplyButton];
    apply.interactable = false;
    // A purchase that another screen's purchase turns away ends without an answer; the button comes back
    // all the same.
    const DataManager::PurchaseCallback answer = [this, boughtFor](TransactionResultCode code) {
        OnBought(code, boughtFor);
    };
    co_await DataManager::Instance()->ApplyTuneupCarConfig(boughtFor, answer);
    isBuying = false;
    apply.interactable = true;
}

void TuneupManager::OnBought(TransactionResultCode code, const std::string& boughtFor) {
    switch (code) {
        case TransactionResultCode::DONE:
            Toast("message_success_apply_tuneup");
            if (auto* hub = MainMenuManager::Instance()) hub->UpdateUISettings();
            // Only the car that was bought for has new saved values to show.
            if (carName == boughtFor) UpdateUISettings();
            PlaySound(SFXIndex::ApplySuccess);
            return;
        case TransactionResultCode::REFUSED: Toast("message_failed_apply_tuneup"); break;
        case TransactionResultCode::NO_CONNECTION: Toast("message_connection_failed"); break;
        case TransactionResultCode::NOT_SIGNED_IN: Toast("message_login_first"); break;
        // Any other result is passed over in silence, without a toast or the failure sound.
        default: return;
    }
    PlaySound(SFXIndex::Failure);
}

void TuneupManager::ShowHideWarning() {
    const bool isOpen = !tuneupWarningObj->IsActive();
    tuneupWarningObj->SetActive(isOpen);
    engine::Button& button = buttonTuneupDict[kWarningButton];
    // The icon is taken to be the first child; a button without children just keeps its looks.
    if (!button.Object().Children().empty()) {
        if (auto* image = button.Object().Children().front().Get<engine::Image>())
            image->color = isOpen ? Helper::ToColor(kWarningOpenColor) : Color(1, 1, 1, 1);
    }
    PlaySound(SFXIndex::Click);
}

void TuneupManager::ShowOnCar(bool isTempRecord) {
    auto* data = DataManager::Instance();
    VehicleManager* current = data ? data->GetCurrentVehicleManager() : nullptr;
    if (!current) return;
    // A different car starts from the stance in its own record, read before SetupCarData puts the
    // new one on; easing from the previous car's stance would make its wheels slide on arrival.
    if (current != rig.Get()) {
        rig = current;
        shownStance = StanceOf(current->carData);
    }
    current->SetupCarData(carName, isTempRecord);
    // The record sets the wheels where it wants them; they start from where they are seen.
    if (shownStance) ShowStance(*shownStance);
}

void TuneupManager::OnFrame() {
    if (!rig || !shownStance) return;
    const Stance target = StanceOf(rig->carData);
    // Equality is reached because Approach lands exactly on the target, so wheels at rest are not
    // placed again each frame.
    if (*shownStance == target) return;
    shownStance = Approach(*shownStance, target, Time().frameSeconds);
    ShowStance(*shownStance);
}

void TuneupManager::ShowStance(const Stance& stance) const {
    const auto& wheels = rig->vehicleController->wheels;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (!wheels[i]) continue;
        const bool isFront = Korvex::IsFrontWheel(i);
        // Left and right mirror each other: a front offset of 0.02 puts the left wheel at x =
        // -0.02 and the right one at 0.02, and the camber angle changes sign in the same way. The
        // offset goes to the collider's parent and the camber to the collider itself.
        const float side = Korvex::IsLeftWheel(i) ? -1 : 1;
        SceneObject& collider = wheels[i]->Object();
        collider.Parent()->local.position = {side * (isFront ? stance.frontOffset : stance.rearOffset), 0, 0};
        collider.local.rotation =
            engine::AngleAxis(side * (isFront ? stance.frontCamber : stance.rearCamber), engine::kForward);
    }
}

void TuneupManager::ClickOncePerMovement(engine::Slider& slider) {
    const double now = Time().now;
    // The gap counts from the last change, not the last click, so a long drag clicks once: changes
    // at 0, 0.2 and 0.4 seconds give one click, and one at 0.7 gives a second.
    const bool isSameMovement = lastMoved.Get() == &slider && now - lastMoveTime < kMovementGapSeconds;
    lastMoved = &slider;
    lastMoveTime = now;
    if (!isSameMovement) PlaySound(SFXIndex::Click);
}

}  // namespace game
