#pragma once

#include <string_view>

#include "engine/core/assets.h"
#include "engine/core/data_node.h"

namespace engine {

/// Reads `folder`/`name`.yaml laid over the descriptions that its list `bases` names, each read from the same
/// folder in the same way, later bases over earlier ones. Maps merge two levels down, so a description
/// overrides single fields of a base's sections. Throws `DataError`, also when bases nest deeper than
/// `maxDepth`, which is how a circle of bases shows.
DataNode ReadLayeredData(const Assets& assets, std::string_view folder, std::string_view name, int maxDepth);

}  // namespace engine
