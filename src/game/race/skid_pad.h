#pragma once

#include "game/prelude.h"

namespace game {

/// Builds the practice ground into its children "Ground", "Barrier", "Scenery" and "Sky".
///
/// Fields: `radius` and `circleRadius`, in metres.
class SkidPad final : public Component {
private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;

    float radius = 90;
    float circleRadius = 40;
};

}  // namespace game
