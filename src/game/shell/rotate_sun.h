#pragma once

#include "game/prelude.h"

namespace game {

/// Carries its object round the world's x axis.
///
/// Fields: `theta`, in degrees a frame, so the speed follows the frame rate.
class RotateSun final : public Component {
private:
    void Load(SceneFields& fields) override;
    void OnFrame() override;

    float theta = 0.1f;
};

}  // namespace game
