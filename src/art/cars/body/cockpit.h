#pragma once

#include "art/cars/body/bodywork.h"

namespace art {

/// Sinks the cockpit into the body within `footprint`, furnishes it, and gives the model its steering wheel.
void AddCockpit(Bodywork& work, const Stencil& footprint, CarModel& model);

}  // namespace art
