#pragma once

#include "art/cars/body/bodywork.h"

namespace art {

/// Stands the roof, pillars and glass on the lower body. Returns the outline that they cover, in x and z.
Stencil AddCabin(Bodywork& work);

/// z of the foot of the windscreen pillar.
float ScreenPillarZ(const Bodywork& work);

}  // namespace art
