#pragma once

#include "game/race/vehicle/vehicle_manager.h"

namespace game {

/// Takes a car off the starting grid where there is no race to do so, and leaves it to its `VehicleInput`.
class PracticeCar final : public Component {
private:
    void OnFirstFrame() override {
        const Ref car = Object().Get<VehicleManager>();
        car->vehicleStandardInput->SetEnabled(false);
        car->vehicleAudio->isHeatingEngine = false;
    }
};

}  // namespace game
