#pragma once

#include "game/prelude.h"

namespace game {

/// Builds the hall in which the menus show the car.
///
/// Fields: `design` (an `art::ShowroomDesign`); `hall` and `floor`, the mesh renderers to fill.
class Showroom final : public Component {
private:
    void Load(SceneFields& fields) override;
};

}  // namespace game
