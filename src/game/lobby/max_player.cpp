/*
 * Lets the player step the room size with two buttons and shows it in a label. The state is
 * indexMode, an offset from the smallest size, and each change rewrites the label through
 * GetMaxPlayer.
 */
#include "game/lobby/max_player.h"

#include <algorithm>

#include "engine/scene/loading/scene_fields.h"
#include "game/lobby/lobby_rules.h"
#include "game/shell/sound_manager.h"

namespace game {

void MaxPlayer::Load(SceneFields& fields) {
    fields.RequireLink("maxPlayerText", maxPlayerText);
    fields.RequireLink("minusButton", minusButton);
    fields.RequireLink("plusButton", plusButton);
}

void MaxPlayer::OnFirstFrame() {
    const auto step = [this](int by) {
        ChangeMaxPlayer(by);
        if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
    };
    // The handler copies step, which is a local that ends with OnFirstFrame.
    minusButton->onClick.Connect(*this, [step] { step(-1); });
    plusButton->onClick.Connect(*this, [step] { step(+1); });
}

void MaxPlayer::ChangeMaxPlayer(int index) {
    // At offset 2, a further +1 gives 3 and is clamped back to 2, so the label stays at "4".
    indexMode = std::clamp(indexMode + index, 0, kMaxPlayers - kMinPlayers);
    maxPlayerText->text = GetMaxPlayer();
}

void MaxPlayer::ResetMaxPlayer() {
    indexMode = 0;
    maxPlayerText->text = GetMaxPlayer();
}

std::string MaxPlayer::GetMaxPlayer() const { return std::to_string(IndexMode()); }

}  // namespace game
