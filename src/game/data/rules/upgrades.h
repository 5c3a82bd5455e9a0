#pragma once

#include <optional>

#include "game/data/car_data.h"

namespace game {

/// Empty for a value that is no category.
std::optional<int> UpgradeLevel(const CarData& car, UpgradeCategory category);

/// In gold. At the top level it stays that of the last step; 0 for a value that is no category.
int NextLevelPrice(const CarData& car, UpgradeCategory category);

/// Raises a category by one level, unless it is at the top, and puts its values at the far end of their new
/// tune-up ranges, whatever they were tuned to.
void RaiseLevel(CarData& car, UpgradeCategory category);

/// Copies the six levels.
void CopyLevels(const CarData& from, CarData& to);

}  // namespace game
