#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace game::Helper {

/// From "#RRGGBB" or "#RRGGBBAA", with or without the '#'. Throws `std::invalid_argument` for text that is
/// not a hexadecimal number of up to eight digits.
engine::Color ToColor(std::string_view color);

/// "00" to "99" and "000" to "999", so that the race clock formats nothing while it runs.
extern const std::array<std::string, 100> CacheStrings00To99;
extern const std::array<std::string, 1000> CacheStrings000To999;

}  // namespace game::Helper
