#pragma once

#include "engine/render/drawable.h"

namespace engine {

/// The glow round a lamp. It faces the camera, and fades as its object's z axis turns away.
///
/// Fields: `color`, `size`.
class Flare final : public Drawable {
public:
    Flare();

    Drawing Describe() override;

    Color color;     ///< Alpha dims it.
    float size = 1;  ///< Metres across.

private:
    void Load(SceneFields& fields) override;

    MeshPtr card;
    MaterialPtr material = std::make_shared<Material>();
};

}  // namespace engine
