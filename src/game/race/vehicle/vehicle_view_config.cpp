/*
 * Fills the inherited view settings from one of two fixed presets; the body's bounds and bonnet
 * view are set apart from them, so a change of preset leaves those as they were.
 */
#include "game/race/vehicle/vehicle_view_config.h"

namespace Korvex {

void VehicleViewConfig::SetupViewForGarage() {
    viewDistance = 4.25f;
    viewHeight = 1.7f;
    viewDamping = 5;
    viewMinDistance = 3.8f;
    viewMinHeight = 1;
    viewMaxDistance = 5;
}

void VehicleViewConfig::SetupViewForGame() {
    viewDistance = 4;
    viewHeight = 1.7f;
    viewDamping = 4.5f;
    viewMinDistance = 2.8f;
    viewMinHeight = 10;
    viewMaxDistance = 10;
}

void VehicleViewConfig::SetBody(engine::Bounds newBody, engine::Vec3 newBonnetView) {
    body = newBody;
    bonnetView = newBonnetView;
}

}  // namespace Korvex
