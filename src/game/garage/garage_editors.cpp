// The paint, rim, neon and spoiler editors: each edit goes into the data store's edit copy and onto the car
// at once; only the apply button, elsewhere, pays for it.
#include <array>

#include "engine/ui/controls/color_picker.h"
#include "game/data/account/purchases.h"
#include "game/data/currency_text.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_rules.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/display_helpers.h"
#include "game/shell/text_manager.h"

namespace game {

using enum CustomizeCategory;

/// A slider of an editor, and what its value does to the edit copy.
struct GarageManager::EditorControl {
    // Key in two places: `ControlOf` finds the row by it, and `Edit` reads the control of that
    // name in `sliderGarageDict`.
    std::string_view slider;
    CustomizeCategory category;
    /// The part written, or none for the open editor's own part.
    std::optional<int> part;
    // Turns the raw slider reading into the value that goes into the edit copy; `Edit` calls it
    // before anything is written.
    float (*stored)(float sliderValue);
    SkinPart preview;
    // Runs last in `Edit`. It reads the edit copy back and sets the sliders again, so a handle
    // left between two steps moves onto the stored one.
    void (GarageManager::*view)();
};

namespace {

// Drops the fraction: 3.9 is stored as 3. As the slider ends at the last design's number, that
// design is chosen only with the handle at the very end.
float Whole(float value) { return std::trunc(value); }
float Switch(float value) { return float(StoredSwitch(value)); }

using G = GarageManager;

// clang-format off
const std::array<G::EditorControl, 6> kEditorControls{{
    {"customize_paint_glossy_slider", PAINT, {}, StoredGloss, SkinPart::PAINT, &G::UpdateCarCustomPaintUISettings},
    {"customize_rim_type_slider", WHEEL, WHEEL_RIM_TYPE, Whole, SkinPart::RIM, &G::UpdateCarCustomRimUISettings},
    {"customize_rim_resizer_slider", WHEEL, WHEEL_RIM_DIAMETER, StoredRimInches, SkinPart::RIM, &G::UpdateCarCustomRimUISettings},
    {"customize_neon_on_off_slider", NEON, NEON_LIGHT, Switch, SkinPart::NEON, &G::UpdateCarCustomNeonUISettings},
    {"customize_neon_fade_on_off_slider", NEON, NEON_FADE, Switch, SkinPart::NEON, &G::UpdateCarCustomNeonUISettings},
    {"customize_spoiler_type_slider", SPOILER, 0, Whole, SkinPart::SPOILER, &G::UpdateCarCustomSpoilerUISettings},
}};
// clang-format on

/// By `CustomizeCategory`, the apply button of its editor.
constexpr std::array<std::string_view, 5> kApplyButtons{
    "customize_paint_apply_button", "customize_rim_apply_button", "customize_vinyl_apply_button",
    "customize_neon_apply_button", "customize_spoiler_apply_button"};

/// By paint part, the part's name in the editor's title.
constexpr std::array<std::string_view, 5> kPaintPartTitles{
    "customize_paint_body_button", "customize_paint_window_button", "customize_paint_rim_button",
    "customize_paint_caliper_button", "customize_paint_lampshade_button"};

// The reference points into the constant table, so it stays good after the call, even when the
// view called by `Edit` replaces the slider's handler.
const G::EditorControl& ControlOf(std::string_view slider) {
    for (const G::EditorControl& control : kEditorControls) {
        if (control.slider == slider) return control;
    }
    // Reached when a slider is bound without a row in the table. `BindSlider` calls this only from
    // its handler, so such a name throws at the first move of the slider, not when it is bound.
    throw std::out_of_range(std::string(slider));
}

}  // namespace

// Needs `garagePanelObj`, so `OnCreate` calls it after finding that panel. The header only
// declares `ColorPicker`; the full type is included here.
void GarageManager::CollectColorPickers() {
    colorPickerGarageDict = Helper::FindTComponentsInChildren<engine::ColorPicker>(*garagePanelObj);
}

// Connected once and left connected, unlike the sliders. A view that sets a picker's colour can
// therefore reach these handlers as a player's choice does.
void GarageManager::BindColorPickers() {
    colorPickerGarageDict["customize_paint_color_picker"].onColorChanged.Connect(
        *this, [this](Color) { TempChangeCarPaintColor(); });
    colorPickerGarageDict["customize_neon_color_picker"].onColorChanged.Connect(
        *this, [this](Color) { TempChangeCarNeonColor(); });
}

// The `true` asks for the edit copy, where `ShowSavedLook` passes `false` for the saved look.
// Without a rig nothing is drawn, but the edit is already in the data store.
void GarageManager::Preview(SkinPart part) const {
    if (VehicleManager* rig = shownCar.Rig()) rig->SetupCarSkinData(carName, true, part);
}

// The menu states call this when the player comes back from an editor, so edits that were not
// bought disappear from the car. It changes only what the car shows and leaves the edit copy as it
// is.
void GarageManager::ShowSavedLook(std::initializer_list<SkinPart> parts) const {
    VehicleManager* rig = shownCar.Rig();
    if (!rig) return;
    for (const SkinPart part : parts) rig->SetupCarSkinData(carName, false, part);
}

void GarageManager::BindSlider(std::string_view name, float min, float max, float value) {
    engine::Slider& slider = sliderGarageDict[name];
    // Must come before the range and the value are set. A change raised by either would otherwise
    // run `Edit`, whose view calls `BindSlider` again. It also keeps repeated calls from piling up
    // handlers on one slider.
    slider.onValueChanged.Disconnect(this);
    slider.SetRange(min, max);
    slider.SetValue(value);
    // The handler keeps `name` as a view, not a copy, so the text must outlive the connection. The
    // callers pass string literals, which do.
    slider.onValueChanged.Connect(*this, [this, name](float) { Edit(ControlOf(name)); });
}

// The common path of every slider edit: convert the reading, write it to the edit copy, draw the
// part on the car, then refresh the editor. Without a data store nothing happens, and the slider
// stays where the player left it.
void GarageManager::Edit(const EditorControl& control) {
    auto* data = DataManager::Instance();
    if (!data) return;
    // Read from the slider rather than passed in by the event, so the `TempChange...` methods can
    // run the same edit without an argument.
    const float value = control.stored(sliderGarageDict[control.slider].Value());
    // Only the gloss row leaves its part open. With the window editor open, `tempSubIndex` is 1
    // and the gloss goes to paint part 1; the rim type slider writes `WHEEL_RIM_TYPE` whatever is
    // open.
    data->SetCarSkinData(control.category, control.part.value_or(tempSubIndex), value);
    // Has to follow the write, because the rig draws from the edit copy.
    Preview(control.preview);
    (this->*control.view)();
}

// The button's name is both its label's key and its text key. `UpdateUISettings` sets that label
// back to the bare text, so the price has to be added afterwards, as each editor's view does. A
// category beyond the five buttons throws.
void GarageManager::ShowApplyPrice(CustomizeCategory category) {
    const std::string_view button = kApplyButtons.at(std::size_t(category));
    textGarageDict[button].text = Text(button) + "  " + GoldText(Purchase::CustomizationPrice(category));
}

void GarageManager::UpdateCarCustomPaintUISettings() {
    const auto* data = DataManager::Instance();
    if (!data) return;
    // The maximum comes with the value and belongs to the open part, so the slider's range is set
    // anew each time the view runs.
    const SliderRange gloss = data->GetTempCarSkinGlossTintData(tempSubIndex);
    BindSlider("customize_paint_glossy_slider", 0, gloss.maximum, gloss.value);
    textGarageDict["customize_paint_glossy_value"].text = GlossLabel(gloss.value);
    // An index outside the five parts leaves the previous title standing instead of reading past
    // the array.
    if (tempSubIndex >= 0 && tempSubIndex < int(kPaintPartTitles.size()))
        textGarageDict["customize_paint_part_value"].text = Text(kPaintPartTitles[std::size_t(tempSubIndex)]);
    // The glass and the lamp shades are tinted rather than glossed.
    const bool isTinted = tempSubIndex == PAINT_WINDOW || tempSubIndex == PAINT_LAMP_SHADE;
    textGarageDict["customize_paint_glossy_title"].text =
        Text(isTinted ? "customize_paint_tint_title" : "customize_paint_glossy_title");
    // Raises the colour edit when the picker showed another colour, which writes the same colour back.
    colorPickerGarageDict["customize_paint_color_picker"].SetCurrentColor(
        Helper::ToColor(data->GetTempCarSkinColorData(tempSubIndex)));
    ShowApplyPrice(PAINT);
}

// Either rim slider's edit runs this whole view, so both sliders are bound again from the edit
// copy even when only one has moved.
void GarageManager::UpdateCarCustomRimUISettings() {
    const auto* data = DataManager::Instance();
    if (!data) return;
    const SliderRange type = data->GetTempCarSkinRimData(WHEEL_RIM_TYPE);
    BindSlider("customize_rim_type_slider", 0, float(kLastRimDesign), type.value);
    textGarageDict["customize_rim_type_value"].text = CountLabel(int(type.value), kLastRimDesign);
    const SliderRange diameter = data->GetTempCarSkinRimData(WHEEL_RIM_DIAMETER);
    BindSlider("customize_rim_resizer_slider", kSmallestRimInches, kLargestRimInches, diameter.value);
    textGarageDict["customize_rim_resizer_value"].text = InchLabel(diameter.value);
    ShowApplyPrice(WHEEL);
}

void GarageManager::UpdateCarCustomNeonUISettings() {
    const auto* data = DataManager::Instance();
    if (!data) return;
    // A switch is a slider from 0 to 1. `Switch` settles the reading when it is stored, and this
    // line then puts the handle on the stored value.
    BindSlider("customize_neon_on_off_slider", 0, 1, data->GetTempCarSkinNeonData(NEON_LIGHT).value);
    BindSlider("customize_neon_fade_on_off_slider", 0, 1, data->GetTempCarSkinNeonData(NEON_FADE).value);
    colorPickerGarageDict["customize_neon_color_picker"].SetCurrentColor(
        Helper::ToColor(data->GetTempCarSkinNeonColorData()));
    ShowApplyPrice(NEON);
}

void GarageManager::UpdateCarCustomSpoilerUISettings() {
    const auto* data = DataManager::Instance();
    if (!data) return;
    const SliderRange spoiler = data->GetTempCarSkinSpoilerData();
    BindSlider("customize_spoiler_type_slider", 0, float(kLastSpoilerDesign), spoiler.value);
    textGarageDict["customize_spoiler_type_value"].text = CountLabel(int(spoiler.value), kLastSpoilerDesign);
    ShowApplyPrice(SPOILER);
}

// This and the five methods below repeat the edit of one slider at its present position, just as
// if the player had moved it.
void GarageManager::TempChangeCarGlossTint() { Edit(ControlOf("customize_paint_glossy_slider")); }
void GarageManager::TempChangeCarRim() { Edit(ControlOf("customize_rim_type_slider")); }
void GarageManager::TempChangeCarRimResizer() { Edit(ControlOf("customize_rim_resizer_slider")); }
void GarageManager::TempEnableDisableNeon() { Edit(ControlOf("customize_neon_on_off_slider")); }
void GarageManager::TempEnableDisableNeonFade() { Edit(ControlOf("customize_neon_fade_on_off_slider")); }
void GarageManager::TempChangeCarSpoiler() { Edit(ControlOf("customize_spoiler_type_slider")); }

// Does not go through `Edit` and does not call the view: the view itself sets the picker, so
// calling it here would lead back into this handler.
void GarageManager::TempChangeCarPaintColor() {
    auto* data = DataManager::Instance();
    if (!data) return;
    const Color color = colorPickerGarageDict["customize_paint_color_picker"].CurrentColor();
    data->SetCarSkinData(PAINT, tempSubIndex, ColorText(color));
    Preview(SkinPart::PAINT);
}

void GarageManager::TempChangeCarNeonColor() {
    auto* data = DataManager::Instance();
    if (!data) return;
    const Color color = colorPickerGarageDict["customize_neon_color_picker"].CurrentColor();
    // The neon button opens its editor with part 0, so that is the part written here.
    data->SetCarSkinData(NEON, tempSubIndex, ColorText(color));
    Preview(SkinPart::NEON);
}

}  // namespace game
