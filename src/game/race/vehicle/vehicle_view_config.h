#pragma once

#include "engine/scene/component.h"
#include "platform/vehicle/camera/camera_mode.h"

namespace Korvex {

/// Tells a `VehicleCameraController` how to look at the car on this object.
class VehicleViewConfig final : public engine::Component, public ViewSettings {
public:
    void SetupViewForGarage();
    void SetupViewForGame();
    /// Both are in the car's own space.
    void SetBody(engine::Bounds newBody, engine::Vec3 newBonnetView);
};

}  // namespace Korvex
