#pragma once

#include "art/cars/body/bodywork.h"

namespace art {

/// Draws the design's stripes and the gaps between the panels. The atlas must have been packed.
engine::Pixmap DrawMarkings(const Bodywork& work);

}  // namespace art
