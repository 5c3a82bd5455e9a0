#pragma once

#include "art/cars/parts/spoiler_bench.h"

namespace art {

/// Adds an aerofoil with its posts and end plates.
void AddWing(SpoilerBench& bench, const SpoilerDesign::Wing& wing);

}  // namespace art
