#pragma once

#include <array>
#include <string>

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "game/prelude.h"
#include "game/shell/scene_lookup.h"

namespace game {

class CarController;
class GameManager;

/// The panel after a race: the four point totals and the gold counted up one after another, the track's
/// best score and stars, and the ways on (garage, retry, replay, double gold). The replay view takes its
/// place while the replay plays.
class EndPanel {
public:
    /// The totals, then the gold earned.
    static constexpr int kCounts = 5;

    EndPanel(GameManager& race, SceneObject& ui, const ByName<engine::Label>& labels,
             const ByName<engine::Button>& buttons);

    /// Once, when the race is over.
    void Open(CarController& car);
    /// Every frame after.
    void Follow(const CarController& car);

    /// A count's value at `t` seconds, and its end.
    void ShowCount(int index, int value) const;
    void FinishCount(int index, const CarController& car, bool isSuccess) const;
    void ShowDoubleReward(int earnings) const;
    void HideWatchAds() const;

private:
    void ShowTrack() const;
    void SetButtonsUsable(bool isUsable) const;

    GameManager& race;
    SceneObject& ui;
    const ByName<engine::Label>& labels;
    const ByName<engine::Button>& buttons;
    Ref<SceneObject> endGamePanel;
    Ref<SceneObject> replayPanel;
};

}  // namespace game
