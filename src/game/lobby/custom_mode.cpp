/*
 * Lets one pair of minus and plus buttons serve three modes by rewiring them whenever the mode
 * changes. Choosing a mode stores its index, moves the mark, connects the step method for that
 * mode and shows its value. The step methods write the mode's own member and then refresh the
 * label, which is formatted by the chosen index.
 */
#include "game/lobby/custom_mode.h"

#include "engine/scene/loading/scene_fields.h"
#include "game/lobby/lobby_rules.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/sound_manager.h"

namespace game {
namespace {

void Click() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

}  // namespace

void CustomMode::Load(SceneFields& fields) {
    fields.RequireLink("customText", customText);
    fields.RequireLink("customModeText", customModeText);
    fields.RequireLink("prevButton", prevButton);
    fields.RequireLink("nextButton", nextButton);
    fields.RequireLink("modeButtons", modeButtons);
}

// Ends by choosing race without the click, which also does the first wiring of minus and plus; a
// mode chosen before the first frame is replaced.
void CustomMode::OnFirstFrame() {
    for (int i = 0; i < int(modeButtons.size()); ++i) {
        modeButtons[i]->onClick.Connect(*this, [this, i] {
            ChangeCustomModeByGameMode(i);
            Click();
        });
    }
    ChangeCustomModeByGameMode(0);
}

void CustomMode::ChangeCustomModeByGameMode(int index) {
    indexGameMode = index;
    // The old handlers go first; otherwise a press after switching from race to drift would step
    // the laps as well as the minutes.
    prevButton->onClick.Disconnect(this);
    nextButton->onClick.Disconnect(this);
    for (int i = 0; i < int(modeButtons.size()); ++i) {
        if (SceneObject* mark = Helper::FindChildByName(modeButtons[i]->Object(), "mark"))
            mark->SetActive(i == index);
    }
    const auto wire = [this](void (CustomMode::*change)(int)) {
        for (const auto& [button, step] : {std::pair{prevButton, -1}, std::pair{nextButton, +1}}) {
            button->onClick.Connect(*this, [this, change, step] {
                (this->*change)(step);
                Click();
            });
        }
    };
    switch (static_cast<RoomMode>(index)) {
        case RoomMode::RACE:
            customText->text = "Lap :";
            wire(&CustomMode::ChangeCustomModeRace);
            break;
        case RoomMode::DRIFT:
            customText->text = "Time :";
            wire(&CustomMode::ChangeCustomModeDrift);
            break;
        case RoomMode::CHASE:
            customText->text = "Time :";
            wire(&CustomMode::ChangeCustomModeChase);
            break;
        // Minus and plus are already disconnected here, and both labels keep the text of the mode
        // before.
        default: return;
    }
    Show(GetCustomProperties());
}

// Call this only while race is chosen: the count is stored either way, but `Show` would format it
// as the chosen mode's value. The same holds for the other two step methods.
void CustomMode::ChangeCustomModeRace(int inc) {
    lapCount = StepModeValue(lapCount, inc);
    Show(lapCount);
}

void CustomMode::ChangeCustomModeDrift(int inc) {
    driftTime = StepModeValue(driftTime, inc);
    Show(driftTime);
}

void CustomMode::ChangeCustomModeChase(int inc) {
    chaseTime = StepModeValue(chaseTime, inc);
    Show(chaseTime);
}

void CustomMode::Show(int value) { customModeText->text = ModeValueText(indexGameMode, value); }

int CustomMode::GetCustomProperties() const {
    switch (static_cast<RoomMode>(indexGameMode)) {
        case RoomMode::RACE: return lapCount;
        case RoomMode::DRIFT: return driftTime;
        case RoomMode::CHASE: return chaseTime;
    }
    return 0;
}

// Goes by the index passed in, not by the chosen mode, so a caller can name drift while race is
// shown: index 1 with the initial 2 minutes gives "TIME 02:00". An unknown index gives an empty
// string.
std::string CustomMode::GetCustomPropertiesName(int index) const {
    switch (static_cast<RoomMode>(index)) {
        case RoomMode::RACE: return ModeValueName(index, lapCount);
        case RoomMode::DRIFT: return ModeValueName(index, driftTime);
        case RoomMode::CHASE: return ModeValueName(index, chaseTime);
    }
    return {};
}

}  // namespace game
