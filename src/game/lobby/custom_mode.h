#pragma once

#include <array>
#include <string>

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "game/prelude.h"

namespace game {

/// The game-mode chooser of the create-room form: race with its laps, drift or chase with their minutes.
/// Each mode keeps its own value, so a player who looks at another mode and comes back finds it unchanged.
///
/// Fields: `customText` (the value's kind), `customModeText` (the value), `prevButton`, `nextButton` (minus
/// and plus), `modeButtons` (race, drift, chase; the chosen one shows its child "mark").
class CustomMode final : public Component {
public:
    /// 0 race, 1 drift, 2 chase; another index leaves minus and plus without effect.
    void ChangeCustomModeByGameMode(int index);
    void ChangeCustomModeRace(int inc);
    void ChangeCustomModeDrift(int inc);
    void ChangeCustomModeChase(int inc);
    /// The chosen mode's value: laps or minutes; 0 for an unknown mode.
    int GetCustomProperties() const;
    /// "3 LAP", "TIME 02:00".
    std::string GetCustomPropertiesName(int index) const;

    int IndexGameMode() const { return indexGameMode; }

private:
    void Load(SceneFields& fields) override;
    void OnFirstFrame() override;
    void Show(int value);

    Ref<engine::Label> customText, customModeText;
    Ref<engine::Button> prevButton, nextButton;
    std::array<Ref<engine::Button>, 3> modeButtons;
    int lapCount = 2;
    int driftTime = 2;  ///< Minutes.
    int chaseTime = 2;  ///< Minutes.
    int indexGameMode = 0;
};

}  // namespace game
