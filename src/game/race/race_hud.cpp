/*
 * Writes race state into the widgets under one interface root. The constructor looks the widgets
 * up once and keeps references to them. `Build` then sets the panels, texts and rank rows for a
 * mode, and has to come before `ShowRanks`, which fills no more rows than `Build` counted. The
 * other methods take ready values, or read them off the car they are given, and write them
 * straight to labels and images. `ShowDrift` also writes back to the car, by clearing its flag for
 * a risen multiplier.
 */
#include "game/race/race_hud.h"

#include <algorithm>

#include "engine/core/easing.h"
#include "engine/render/text/markup.h"
#include "game/race/car_controller.h"
#include "game/race/race_text.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/animate.h"
#include "game/shell/display_helpers.h"
#include "game/shell/text_manager.h"

namespace game {
namespace {

constexpr float kRedline = 9000;  ///< Revs a minute at a full speed bar.

}  // namespace

RaceHud::RaceHud(SceneObject& ui, const ByName<engine::Label>& labels)
    : ui(ui),
      labels(labels),
      speedobarImage(&RequireChild<engine::Image>(RequireChild(ui, "ControlPanel"), "speedobar_image")),
      heatSliderImage(&RequireChild<engine::Image>(RequireChild(ui, "DriftInfoPanel"), "drift_heat_image")),
      heatSlider(&RequireChild<engine::Slider>(RequireChild(ui, "DriftInfoPanel"), "drift_heat_slider")),
      driftInfoPanel(&RequireChild(ui, "DriftInfoPanel")),
      messagePanel(&RequireChild(ui, "MessagePanel")) {
    // Collects the rank labels from 0 upwards and stops at the first missing number, so the
    // numbering must have no gap: with 0, 1 and 3, only two are kept.
    for (int i = 0;; ++i) {
        const auto found = labels.find(fmt::format("player_rank_{}_value", i));
        if (found == labels.end()) break;
        rankLabels.push_back(found->second);
    }
    // A missing title is no error: the reference stays empty, and `ShowDrift` tests it before use.
    if (const auto found = labels.find("drift_arming_title"); found != labels.end())
        armingTitle = found->second;
    // The gauge is looked up from the drift panel's parent, as `ShowDrift` shows it while the car
    // is still arming, before it brings up the panel.
    SceneObject* gaugeParent = driftInfoPanel->Parent();
    delaySliderImage = &RequireChild<engine::Image>(gaugeParent ? *gaugeParent : ui, "drift_delay_image");
}

// Touches the object only when its own flag differs, so callers can ask for the same state again
// and again without activating it anew.
void RaceHud::SetShown(SceneObject& object, bool isShown) {
    if (object.IsActiveSelf() != isShown) object.SetActive(isShown);
}

void RaceHud::Build(MapMode mode, const std::vector<Entrant>& players, bool isOnline, int courseLength,
                    float startClock) {
    for (const char* panel : {"ControlPanel", "RankPanel", "DriftPanel"}) SetShown(Panel(panel), true);
    SetShown(Panel("StatusPanel"), mode != MapMode::FREE_RIDE);
    for (const char* panel : {"MessagePanel", "EndGamePanel", "ReplayPanel"}) SetShown(Panel(panel), false);
    // The titles and units, in the player's language; labels without a text of their own keep theirs.
    for (const auto& [name, label] : labels) {
        // Runs before the rows and counters below are written, so their values replace whatever is
        // set here.
        if (std::string text = Text(name); !text.empty()) label->text = std::move(text);
    }

    SceneObject& rankPanel = Panel("RankPanel");
    int child = 0;
    // The first child is no player row and keeps its state; the rows start at the second, all
    // hidden until an entrant claims one.
    for (SceneObject& row : rankPanel.Children()) {
        if (child++ > 0) SetShown(row, false);
    }
    // Entrants beyond the panel's rows are dropped: six children make five rows, so eight players
    // fill five. An empty panel gives 0 rather than -1.
    const int rows = std::max(static_cast<int>(rankPanel.Children().size()) - 1, 0);
    rowCount = std::min(static_cast<int>(players.size()), rows);
    for (int place = 0; place < rowCount; ++place) {
        const Entrant& player = players[static_cast<std::size_t>(place)];
        // Offline, the entrant always lands on row 0, whatever its place in the list.
        const int row = isOnline ? place : 0;
        labels[fmt::format("player_rank_{}_value", row)].text =
            RaceText::RankRow(fmt::format("{}. {}", row + 1, engine::EscapeMarkup(player.nickname)), "0");
        // Row n is child n + 1, past the first child skipped above.
        int index = 0;
        for (SceneObject& rowObject : rankPanel.Children()) {
            if (index++ == row + 1) SetShown(rowObject, true);
        }
    }
    if (mode == MapMode::CAPTURE_FLAG) {
        labels["status_curr_mode_value"].text = Text("status_curr_mode_value_1");
    } else if (mode == MapMode::TIME_LAP) {
        labels["status_curr_mode_value"].text = Text("status_curr_mode_value_0");
    }
    if (mode != MapMode::FREE_RIDE) labels["status_max_lap_value"].text = std::to_string(courseLength);
    labels["status_curr_lap_value"].text = "0";
    ShowClock(startClock);
}

// Brings back the status panel that `Build` hides for a free ride and blanks the counters `Build`
// has written, so it must be called after it.
void RaceHud::ShowTimedRace() {
    SetShown(Panel("StatusPanel"), true);
    for (const char* counter : {"status_curr_mode_value", "status_max_lap_value", "status_curr_lap_value"}) {
        labels[counter].text.clear();
    }
}

void RaceHud::ShowSpeed(const VehicleManager* car) {
    // Without a car the display reads as standing still: empty bar, no gear, "000".
    if (!car) {
        speedobarImage->SetFillAmount(0);
        labels["gear_counter_value"].text = {};
        labels["kmh_counter_value"].text = "000";
        return;
    }
    const int gear = car->vehicleAudio->simulatedGear();
    // The fill is a fraction of the redline: 4500 revs fill half the bar.
    speedobarImage->SetFillAmount(car->vehicleAudio->simulatedEngineRpm() / kRedline);
    labels["gear_counter_value"].text = RaceText::Gear(gear);
    labels["kmh_counter_value"].text = RaceText::Speed(gear, car->vehicleController->speed());
}

void RaceHud::ShowClock(float seconds) {
    const RaceText::ClockText clock = RaceText::Clock(seconds);
    labels["status_minute_value"].text = clock.minutes;
    labels["status_second_value"].text = clock.seconds;
    labels["status_milisecond_value"].text = clock.milliseconds;
}

void RaceHud::ShowRanks(const std::vector<std::string>& names, const std::vector<std::string>& scores) {
    // `scores` runs parallel to `names` and must be at least as long as the rows written, since
    // its size is not checked here. Rows past the shortest count keep their last text.
    const std::size_t rows = std::min({static_cast<std::size_t>(rowCount), names.size(), rankLabels.size()});
    for (std::size_t i = 0; i < rows; ++i) rankLabels[i]->text = RaceText::RankRow(names[i], scores[i]);
}

bool RaceHud::ShowDrift(CarController& car) {
    bool hasRisen = false;
    SceneObject& bar = heatSlider->Object();
    if (car.isShowCombo) {
        SetShown(bar, true);
        const drift::DriftScore& score = car.Score();
        heatSliderImage->color = RaceText::ComboColor(score.comboBar);
        heatSlider->SetRange(0, drift::kMaxComboBar);
        heatSlider->SetValue(score.comboBar);
        // The flag is cleared once shown, so a rise bounces the bar and returns true a single
        // time, however many calls follow. While the combo is hidden, the flag is left waiting.
        if (score.factorRose) {
            Animate::Scale(bar, Vec3(1.5f), Vec3(1), 0.5f, engine::Ease::InOutBack);
            car.Score().factorRose = false;
            hasRisen = true;
        }
    } else {
        SetShown(bar, false);
    }

    // A drift has two stages. While arming, the gauge follows `delaySlider` and the panel is left
    // as it was; once the car can score, the gauge empties and the panel shows score and factor.
    if (car.IsCarDrifting()) {
        SetShown(delaySliderImage->Object(), true);
        if (armingTitle) SetShown(armingTitle->Object(), !car.IsCarCanDrift());
        if (car.IsCarCanDrift()) {
            delaySliderImage->SetFillAmount(0);
            SetShown(*driftInfoPanel, true);
            labels["drift_score_value"].text = car.GetCurrentDriftScore();
            labels["drift_factor_value"].text = car.GetCurrentDriftFactor();
        } else {
            delaySliderImage->SetFillAmount(car.Score().delaySlider);
        }
    } else {
        delaySliderImage->SetFillAmount(1);
        SetShown(delaySliderImage->Object(), false);
        SetShown(*driftInfoPanel, false);
    }
    return hasRisen;
}

void RaceHud::ShowMessage(const std::string& text) {
    engine::Label& message = labels["message_value"];
    // The text is set before the panel appears, so an earlier message does not come up with it.
    message.text = text;
    SetShown(*messagePanel, true);
    // Each number lands with a small bounce.
    Animate::Scale(message.Object(), Vec3(1.35f), Vec3(1), 0.35f, engine::Ease::OutBack);
}

void RaceHud::HideMessage() { SetShown(*messagePanel, false); }

}  // namespace game
