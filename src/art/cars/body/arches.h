#pragma once

#include "art/cars/body/bodywork.h"

namespace art {

/// Opens both wheel arches in the panels and in `underside`, and gives each a lip and a liner.
void AddArches(Bodywork& work, Skin& underside);

}  // namespace art
