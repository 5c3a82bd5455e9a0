#pragma once

#include "engine/scene/loading/component_registry.h"

namespace game {

/// Makes the game's components known to scene files.
void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace game
