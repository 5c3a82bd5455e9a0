#pragma once

#include "art/cars/body/bodywork.h"

namespace art {

/// Lets the design's lamps, grilles and vents into the panels, and tells the model where its lamps are.
void AddFeatures(Bodywork& work, CarModel& model);

}  // namespace art
