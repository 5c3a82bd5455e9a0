#pragma once

#include "game/race/wheels/wheel_parameters.h"

namespace game {

/// The complete set if there is one, else copies of the single spoke, else a plain disc.
///
/// While the parts are kept separate, a complete set keeps its own size: whoever shows it applies
/// `SpokeSetScale` and `flipSpokeMesh`. Throws `std::invalid_argument` for a single spoke of no height.
engine::MeshData BuildSpokes(const WheelParameters& wheel);

/// What stretches the complete set to the rim's diameter.
engine::Vec3 SpokeSetScale(const WheelParameters& wheel);

}  // namespace game
