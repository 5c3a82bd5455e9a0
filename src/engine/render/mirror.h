#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Draws the scene a second time, upside down under its object's height. A floor with a blended material
/// lets that show through. The first running one counts.
///
/// Fields: `strength`, `fade`.
class Mirror final : public Component {
public:
    float strength = 0.5f;  ///< The brightness of the reflection where it meets the floor.
    float fade = 1;         ///< How fast it dims with height, per metre.

private:
    void Load(SceneFields& fields) override;
};

}  // namespace engine
