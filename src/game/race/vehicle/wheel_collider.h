#pragma once

#include "game/prelude.h"
#include "platform/vehicle/wheel.h"

namespace Korvex {

/// A wheel of a `VehicleController`, whose object marks the hub's place on the stock car at rest. It shows
/// what the wheel does: `knuckle`, a child, rises and steers, and `wheel` turns about its x axis.
///
/// Fields: `radius`, `knuckle`, `wheel`.
class WheelCollider : public engine::Component, public Wheel {
public:
    /// As of the last physics step; empty in the air.
    const std::optional<WheelHit>& GetGroundHit() const { return hit; }

    engine::Ref<engine::SceneObject> knuckle;
    engine::Ref<engine::SceneObject> wheel;

protected:
    void Load(engine::SceneFields& fields) override;
    void OnFrame() override;
    void OnDisable() override;

private:
    friend class VehicleController;

    struct Pose {
        float rise = 0;
        float steerAngle = 0;
        float turn = 0;  ///< Radians.
    };

    /// Reads `mount` and `camber` from the objects between this one and `car`.
    void Locate(const engine::SceneObject& car);
    /// After each physics step. Frames show the way from the pose before to this one.
    void RecordPose();

    Pose previous;
    Pose current;
};

}  // namespace Korvex
