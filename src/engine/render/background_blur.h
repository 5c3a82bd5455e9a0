#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Blurs the main camera's picture, not the interface over it, so that panels stand out from the scene
/// behind them. Switched with `SetEnabled` (`enabled: false` in a scene file).
///
/// Costs a pass over the window and three at a sixteenth of its pixels; edge smoothing is skipped meanwhile.
class BackgroundBlur final : public Component {};

}  // namespace engine
