#pragma once

#include <string_view>

#include "engine/core/assets.h"

namespace art {

/// One item of a YAML file that is a list. Throws `engine::DataError`.
engine::DataNode ReadDesign(const engine::Assets& assets, std::string_view fileName, int index);

}  // namespace art
