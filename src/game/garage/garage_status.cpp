// The status card of the shown car and its upgrade levels.
#include <array>

#include "engine/ui/graphics/icon.h"
#include "engine/ui/graphics/image.h"
#include "game/data/data_manager.h"
#include "game/data/rules/upgrades.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_rules.h"
#include "game/shell/display_helpers.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"

namespace game {
namespace {

// One row of the card. `title` is both the key of the text to translate and the key of the label
// that shows it. `statistic` is asked with true for the slider's position and with false for the
// number in the label.
struct StatusRow {
    std::string_view title;
    std::string_view slider;
    float (DataManager::*statistic)(bool isForSlider) const;
    std::string_view unit;
};

// The text and the slider refresh both walk this table, so a new statistic needs only a row here,
// with a label and a slider under its keys in the scene.
constexpr std::array kStatusRows{
    StatusRow{"car_stat_weight_title", "car_stat_weight_slider", &DataManager::GetCurrentCarWeight, " Kg"},
    StatusRow{"car_stat_topspeed_title", "car_stat_topspeed_slider", &DataManager::GetCurrentCarTopSpeed,
              " Km/h"},
    StatusRow{"car_stat_acceleration_title", "car_stat_acceleration_slider",
              &DataManager::GetCurrentCarAcceleration, " N"},
    StatusRow{"car_stat_handling_title", "car_stat_handling_slider", &DataManager::GetCurrentCarHandling,
              " N"},
    StatusRow{"car_stat_brake_title", "car_stat_brake_slider", &DataManager::GetCurrentCarBrake, " N"},
};

/// By `UpgradeCategory`, as the upgrade panel names its rows.
constexpr std::array<std::string_view, 6> kUpgradeRows{"engine",   "transmission", "suspension",
                                                       "handling", "chassis",      "brake"};

/// The seconds of easing that a refresh gives the status sliders, at half speed.
constexpr float kStatusEaseTimer = 2;
// The tint of the warning button while its box is open; closed, it goes back to white.
constexpr std::string_view kWarningShownColor = "#F05D5D";

/// The icon of a button is its first child's.
void TintIcon(SceneObject& button, Color color) {
    // Returns after the first child, whichever kind of graphic it carries, so later children keep
    // their colour. A button without children is left alone.
    for (SceneObject& child : button.Children()) {
        if (auto* icon = child.Get<engine::Icon>()) icon->color = color;
        if (auto* image = child.Get<engine::Image>()) image->color = color;
        return;
    }
}

}  // namespace

// Writes the texts at once but leaves the sliders to ease: it only raises the flag and sets the
// timer again, and `UpdateCarStatusSliderUISettings` does the moving. A second refresh during the
// easing starts the time afresh, and the sliders go on from where they stand.
void GarageManager::UpdateCarStatusUISettings() {
    const auto* data = DataManager::Instance();
    if (!data) return;
    for (const StatusRow& row : kStatusRows)
        textGarageDict[row.title].text = StatusLine(Text(row.title), (data->*row.statistic)(false), row.unit);
    // Unlike the rounded statistics, the best score keeps its decimals.
    textGarageDict["car_stat_best_score_value"].text = ShortNumber(data->GetCurrentCarBestScore());
    textGarageDict["car_stat_buy_price_value"].text = data->GetCurrentCarPriceTag();
    isAnimateStatusSlider = true;
    animateStatusTimer = kStatusEaseTimer;
}

// With `isAnimate` this is one frame's step and has to be called again for each frame; without it
// the sliders jump to their targets.
void GarageManager::UpdateCarStatusSliderUISettings(bool isAnimate) {
    const auto* data = DataManager::Instance();
    if (!data) return;
    // The share of the remaining distance covered in this frame. At 60 frames a second it is 2/60,
    // about 0.033, so a slider at 0.5 with its target at 0.8 moves to 0.51. After two seconds
    // about 2% of the way is left.
    const float step = 2 * Time().frameSeconds;
    for (const StatusRow& row : kStatusRows) {
        engine::Slider& slider = sliderGarageDict[row.slider];
        const float target = (data->*row.statistic)(true);
        // Easing slows down near the target and does not quite reach it, so landing exactly takes
        // a call with `isAnimate` false.
        slider.SetValue(isAnimate ? std::lerp(slider.Value(), target, step) : target);
    }
}

void GarageManager::UpdateCarUpgradeUISettings() {
    const auto* data = DataManager::Instance();
    if (!data) return;
    for (std::size_t i = 0; i < kUpgradeRows.size(); ++i) {
        // The position in `kUpgradeRows` is the category itself, so reordering either the table or
        // the enum alone would show one part's level under another's name.
        const auto category = static_cast<UpgradeCategory>(i);
        const std::string_view row = kUpgradeRows[i];
        // The row's name builds the keys of its slider, level, price and button, such as
        // "upgrade_engine_slider".
        sliderGarageDict[fmt::format("upgrade_{}_slider", row)].SetValue(
            data->GetCarCurrentLevelSlider(carName, category));
        textGarageDict[fmt::format("upgrade_{}_level", row)].text =
            data->GetCarCurrentLevelString(carName, category);
        // At the top level the button asks no price, which the player could not pay anyway.
        const bool isTop = UpgradeLevel(data->GetCarData(carName), category) == kMaxUpgradeLevel;
        textGarageDict[fmt::format("upgrade_{}_price", row)].text =
            isTop ? Text("upgrade_top_level") : data->GetCarNextLevelPriceString(carName, category);
        const auto icons = buttonGarageDict[fmt::format("upgrade_{}_button", row)].Object().Children();
        // Takes the button's first child as the price's icon and hides it at the top level. It is
        // set on every refresh, so it comes back when a car with a lower level is shown.
        if (!icons.empty()) icons.front().SetActive(!isTop);
    }
}

// Flips the box that holds the warning's title. The box's own active flag is the only state, so
// the first press reverses whatever the scene starts with.
void GarageManager::ShowHideWarning() {
    SceneObject& box = *textGarageDict["upgrade_warning_title"].Object().Parent();
    const bool isShown = !box.IsActiveSelf();
    box.SetActive(isShown);
    TintIcon(buttonGarageDict["upgrade_warning_button"].Object(),
             isShown ? Helper::ToColor(kWarningShownColor) : engine::kWhite);
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

}  // namespace game
