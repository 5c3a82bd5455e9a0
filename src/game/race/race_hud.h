#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "game/data/game_setup.h"
#include "game/prelude.h"
#include "game/shell/scene_lookup.h"

namespace game {

class CarController;
class VehicleManager;

/// The heads-up display of a race: speed and gear, the clock, the laps, the race order and the drift under
/// way. It only shows; the race manager decides.
class RaceHud {
public:
    /// Finds its widgets under `ui` by name. Throws, with the name, when one is missing.
    RaceHud(SceneObject& ui, const ByName<engine::Label>& labels);

    struct Entrant {
        int actorNumber = 1;
        std::string nickname;
    };
    /// Once, before the countdown. `isOnline` puts each player on the row of its place in the room's list,
    /// which holds them by actor number.
    void Build(MapMode mode, const std::vector<Entrant>& players, bool isOnline, int courseLength,
               float startClock);

    /// A race against the clock alone: the clock shows, the course's counters do not.
    void ShowTimedRace();
    void ShowSpeed(const VehicleManager* car);
    void ShowClock(float seconds);
    /// Rows for the cars in race order, as many as were built.
    void ShowRanks(const std::vector<std::string>& names, const std::vector<std::string>& scores);
    /// Returns true when the multiplier's rise has just been shown, for the sound.
    bool ShowDrift(CarController& car);
    void ShowMessage(const std::string& text);
    void HideMessage();

    SceneObject& Panel(std::string_view name) const { return RequireChild(ui, name); }
    int RowCount() const { return rowCount; }

private:
    static void SetShown(SceneObject& object, bool isShown);

    SceneObject& ui;
    const ByName<engine::Label>& labels;
    Ref<engine::Image> speedobarImage;
    Ref<engine::Image> delaySliderImage;
    Ref<engine::Image> heatSliderImage;
    Ref<engine::Slider> heatSlider;
    Ref<engine::Label> armingTitle;  ///< Over the gauge until the drift scores; optional.
    Ref<SceneObject> driftInfoPanel;
    Ref<SceneObject> messagePanel;
    std::vector<Ref<engine::Label>> rankLabels;  ///< "player_rank_N_value", as many as the panel has.
    int rowCount = 0;
};

}  // namespace game
