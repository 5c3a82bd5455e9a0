#pragma once

#include "art/cars/body/bodywork.h"

namespace art {

/// Bolts on mirrors, exhausts, splitter, skirts and the like, and tells the model where its exhausts end.
void AddAddOns(Bodywork& work, CarModel& model);

}  // namespace art
