#pragma once

#include <cmath>

namespace game {

/// To the nearest whole number, with halves going to the even one. Prices depend on that: 2.5 gives 2.
inline float Round(float value) { return std::nearbyint(value); }
inline float RoundToHundredths(float value) { return Round(value * 100) / 100; }

}  // namespace game
