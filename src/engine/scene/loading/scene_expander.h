#pragma once

#include <string_view>

#include "engine/core/assets.h"

namespace engine {

// These read a file and resolve its prefabs, parameters, repetitions and theme values (docs/scenes.md) into
// plain object descriptions, whose values still know where they were written. Safe on any thread; they throw
// `DataError`.

/// The list of root objects of "scenes/NAME.yaml".
DataNode ExpandScene(const Assets& assets, std::string_view name);
/// The object of "prefabs/NAME.yaml", with its parameters at their defaults.
DataNode ExpandPrefab(const Assets& assets, std::string_view name);

}  // namespace engine
