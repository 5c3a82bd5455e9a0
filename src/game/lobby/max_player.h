#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "game/prelude.h"

namespace game {

/// The room size of the create-room form: 2 to 4 players.
///
/// Fields: `maxPlayerText`, `minusButton`, `plusButton`. The label shows 2 from the scene until first used.
class MaxPlayer final : public Component {
public:
    /// By a step of -1 or +1, kept within the sizes.
    void ChangeMaxPlayer(int index);
    void ResetMaxPlayer();
    /// The number of players.
    int IndexMode() const { return indexMode + 2; }
    std::string GetMaxPlayer() const;

    int indexMode = 0;  ///< 0..2.

private:
    void Load(SceneFields& fields) override;
    void OnFirstFrame() override;

    Ref<engine::Label> maxPlayerText;
    Ref<engine::Button> minusButton, plusButton;
};

}  // namespace game
