#pragma once

#include "game/prelude.h"
#include "game/race/vehicle/vehicle_controller.h"

namespace game {

/// Drives the car on its object from the on-screen joystick, in place of `Korvex::VehicleStandardInput`, and
/// puts it back on its wheels when it comes to rest on its roof or "Fire3" is pressed.
///
/// Fields: `controlable`.
class VehicleInput final : public Component {
public:
    Ref<Korvex::VehicleController> vehicleController;
    bool controlable = false;

    // What the car gets in each physics step. While it is not controllable, they keep what is written here.
    float Steer = 0;
    float Accell = 0;  ///< Negative drives backwards; the stick never brakes.
    float Handbrake = 0;

private:
    void Load(SceneFields& fields) override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    bool IsFlipped() const;
    void Unflip();

    bool unflipRequested = false;  ///< Kept for the next physics step, which not every frame has.
};

}  // namespace game
