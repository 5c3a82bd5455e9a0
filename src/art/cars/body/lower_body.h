#pragma once

#include "art/cars/body/bodywork.h"

namespace art {

/// Makes the body below the windows, closed underneath and with its wheel arches. The first stage of a build.
void AddLowerBody(Bodywork& work);

}  // namespace art
