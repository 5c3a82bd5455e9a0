#pragma once

#include "engine/scene/component.h"

namespace engine {

/// A viewpoint, looking along its object's z axis.
class Camera final : public Component {
public:
    /// The first running camera on an object tagged "MainCamera", or null.
    static Camera* Main(const World& world);
};

}  // namespace engine
