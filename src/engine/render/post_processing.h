#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Grades the main camera's picture and makes its brightest parts glow, under the interface. Switched with
/// `SetEnabled` (`enabled: false` in a scene file); while it is off the picture is as drawn.
///
/// Fields: `bloom`, `contrast`, `brightness`.
///
/// Costs a pass over the window, and bloom a few passes at a sixteenth of its pixels.
class PostProcessing final : public Component {
public:
    bool bloom = true;
    /// From -1, flat grey, through 0, as drawn; a slider from -0.5 to 0.5 covers all that looks good.
    float contrast = 0.1f;
    /// From -1, black, through 0, as drawn, to 1, white; ±0.3 is a strong change.
    float brightness = 0;

private:
    void Load(SceneFields& fields) override;
};

}  // namespace engine
