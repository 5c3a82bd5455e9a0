#pragma once

#include <string_view>

#include "engine/core/assets.h"

namespace art {

/// One item of a YAML file that is a list, each of whose items starts a line with "- ". Only that item is
/// parsed, since parsing all of them takes far longer than building one. Throws `engine::DataError`.
engine::DataNode ReadDesign(const engine::Assets& assets, std::string_view fileName, int index);

}  // namespace art
