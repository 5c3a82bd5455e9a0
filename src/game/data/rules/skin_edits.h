#pragma once

#include <string>

#include "game/data/car_skin_data.h"
#include "game/data/rules/slider_range.h"

// A look's fields, addressed as the garage does: by category and part. Writing to a pair that has no such
// field changes nothing.
namespace game {

void SetSkinColor(CarSkinData& skin, CustomizeCategory category, int part, std::string color);
/// Whole-number fields drop the fraction. The rim's diameter brings the tyre's height with it.
void SetSkinValue(CarSkinData& skin, CustomizeCategory category, int part, float value);

/// Opaque white for a pair that has no colour.
std::string SkinColor(const CarSkinData& skin, CustomizeCategory category, int part);
SliderRange SkinRange(const CarSkinData& skin, CustomizeCategory category, int part);

}  // namespace game
