/*
 * Fills and switches the panel shown once a race is over. Open hides the driving panels, sets the
 * texts, reports daily tasks and draws the track's picture and stars. After that Follow swaps the
 * end and replay panels each frame, while ShowCount and FinishCount are called for each count in
 * turn. The buttons stay locked from Open until the first count ends.
 */
#include "game/race/end_panel.h"

#include "art/tracks/track.h"
#include "engine/core/easing.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/graphics/icon.h"
#include "engine/ui/graphics/image.h"
#include "game/data/data_manager.h"
#include "game/menus/admob_manager.h"
#include "game/race/car_controller.h"
#include "game/race/count_up.h"
#include "game/race/game_manager.h"
#include "game/race/track_map.h"
#include "game/shell/animate.h"
#include "game/shell/display_helpers.h"
#include "game/shell/text_manager.h"

namespace game {
namespace {

// Indexed by count, like kGoldLabels: speed, angle, edge, total, then the earnings.
constexpr std::array<const char*, EndPanel::kCounts> kValueLabels{
    "endgame_speed_score_value", "endgame_angle_score_value", "endgame_edge_score_value",
    "endgame_total_score_value", "endgame_total_earnings_gold_value"};
// The earnings have a single label, so its name ends both tables: the running count and the final
// figure are written to the same place.
constexpr std::array<const char*, EndPanel::kCounts> kGoldLabels{
    "endgame_speed_score_gold_value", "endgame_angle_score_gold_value", "endgame_edge_score_gold_value",
    "endgame_total_score_gold_value", "endgame_total_earnings_gold_value"};
// Counts below this index are points, with a gold label of their own; this one is gold already.
constexpr int kEarnings = 4;

void Pop(SceneObject& object) { Animate::Scale(object, Vec3(1.2f), Vec3(1), 0.4f, engine::Ease::OutBack); }

void SetShown(SceneObject& object, bool isShown) {
    // Follow asks for the same state every frame, so SetActive is called only on a change.
    if (object.IsActiveSelf() != isShown) object.SetActive(isShown);
}

}  // namespace

// The panel keeps references to the object and both dictionaries, so their owner must outlive it.
EndPanel::EndPanel(GameManager& race, SceneObject& ui, const ByName<engine::Label>& labels,
                   const ByName<engine::Button>& buttons)
    : race(race),
      ui(ui),
      labels(labels),
      buttons(buttons),
      endGamePanel(&RequireChild(ui, "EndGamePanel")),
      replayPanel(&RequireChild(ui, "ReplayPanel")) {}

void EndPanel::SetButtonsUsable(bool isUsable) const {
    for (const char* name : {"endgame_garage_button", "endgame_retry_button", "endgame_replay_button"}) {
        buttons[name].interactable = isUsable;
    }
}

void EndPanel::Open(CarController& car) {
    for (const char* panel : {"ControlPanel", "StatusPanel", "RankPanel", "DriftPanel", "MessagePanel"}) {
        SetShown(RequireChild(ui, panel), false);
    }
    SetShown(*endGamePanel, true);
    // Locked until FinishCount has ended count 0.
    SetButtonsUsable(false);
    HideWatchAds();

    // Labels without a text of their own, such as the clock's colon, keep what they show.
    for (const auto& [name, label] : labels) {
        // Each label's name is also its text key. This pass has to come before the lines that
        // write particular labels, or it could overwrite them.
        if (std::string text = Text(name); !text.empty()) label->text = std::move(text);
    }

    const bool isSuccess = car.IsMissionSuccess();
    // The note is for a failed mission only.
    SetShown(labels["endgame_drift_note_title"].Object(), !isSuccess);
    labels["endgame_drift_completed_title"].text =
        Text(isSuccess ? "endgame_drift_completed_title" : "endgame_drift_failed_title");

    // Speed, angle, edge and total, in the order that the fields of Totals are filled below.
    const std::array<int, 4> totals = car.GetCurrentDriftScoreValues();
    if (DataManager* data = DataManager::Instance()) {
        for (const int task : CountUp::DailyTasks({totals[0], totals[1], totals[2], totals[3]})) {
            data->onDailyTaskDone.Emit(task);
        }
    }
    ShowTrack();
}

void EndPanel::ShowTrack() const {
    const DataManager* data = DataManager::Instance();
    if (!data) return;
    labels["endgame_map_name_value"].text = Text(data->GetMapName());
    labels["endgame_best_score_title"].text = Text("endgame_best_score_title");
    labels["endgame_best_score_value"].text = fmt::format("{} DP", data->GetPlayerMapBestScore());
    SetShown(RequireChild(*endGamePanel, "MapImage"), true);
    SceneObject& trackImage = RequireChild(*endGamePanel, "TrackImage");
    SetShown(trackImage, true);
    // Painted only while the image has no texture, so a picture already there is kept.
    if (auto* image = trackImage.Get<engine::Image>(); image && !image->texture) {
        const engine::World& world = race.GetWorld();
        const std::string track = CareerScene(data->GetMapIndex());
        // A track without a file of its own leaves the image as it is.
        if (world.assets.Has(fmt::format("tracks/{}.yaml", track))) {
            image->texture =
                std::make_shared<engine::Texture>(PaintTrackMap(art::ReadTrackOutline(world.assets, track),
                                                                368, 208, Helper::ToColor("#18DCFF")),
                                                  engine::Texture::Filter::Bilinear);
            image->color = engine::kWhite;  // Until now clear: the picture's own lap is not drawn.
        }
    }
    const int stars = data->GetMapStarCount();
    int index = 0;
    for (SceneObject& star : RequireChild(*endGamePanel, "StarImages").Children()) {
        // With 2 stars, the children at index 0 and 1 are yellow and the rest white. A child may
        // carry an image, an icon or both.
        const Color color = CountUp::IsStarLit(index, stars) ? Helper::ToColor("#FFE100") : engine::kWhite;
        if (auto* image = star.Get<engine::Image>()) image->color = color;
        if (auto* icon = star.Get<engine::Icon>()) icon->color = color;
        ++index;
    }
}

// The two panels are exclusive: the end panel goes while the replay plays and returns when it
// stops.
void EndPanel::Follow(const CarController& car) {
    const bool isPlaying = car.IsPlaybackReplay();
    SetShown(*endGamePanel, !isPlaying);
    SetShown(*replayPanel, isPlaying);
}

void EndPanel::ShowCount(int index, int value) const {
    // The points carry the DP unit; the earnings, at index 4, are a bare number.
    labels[kValueLabels.at(index)].text =
        index < kEarnings ? fmt::format("{} DP", value) : std::to_string(value);
}

void EndPanel::FinishCount(int index, const CarController& car, bool isSuccess) const {
    engine::Label& gold = labels[kGoldLabels.at(index)];
    Pop(gold.Object());
    if (index < kEarnings) {
        gold.text = car.GetCurrentDriftGolds()[index];
        // The player can leave after the first count, without waiting for the other four.
        if (index == 0) SetButtonsUsable(true);
        return;
    }
    gold.text = std::to_string(car.Gold().earnings);
    SceneObject& watch = buttons["endgame_watch_ads_button"].Object();
    // The pulse is started even when the button then stays hidden.
    Animate::ScaleLoop(watch, Vec3(1), Vec3(1.1f), 0.8f, engine::Ease::Linear);
    const AdmobManager* ads = AdmobManager::Instance();
    // The offer needs a successful mission and a rewarded video that is ready now.
    SetShown(watch, isSuccess && ads && ads->IsVideoRewardReady());
}

void EndPanel::ShowDoubleReward(int earnings) const {
    engine::Label& gold = labels["endgame_total_earnings_gold_value"];
    Pop(gold.Object());
    // Replaces the counted figure: 120 earned becomes 240. The button goes with it, so the offer
    // is not made again.
    gold.text = std::to_string(2 * earnings);
    HideWatchAds();
}

void EndPanel::HideWatchAds() const { SetShown(buttons["endgame_watch_ads_button"].Object(), false); }

}  // namespace game
