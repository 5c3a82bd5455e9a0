#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_node.h"

namespace engine {

/// The game's read-only files, by relative name ("scenes/MainMenuScene.yaml"). Nothing is cached, so a copy
/// is cheap and any thread may use it. A name that would leave the folders is not found.
class Assets {
public:
    /// The files that ship with the program.
    Assets();

    /// The same files, except where `folder` has one of the same name.
    Assets OverlaidWith(const std::filesystem::path& folder) const;

    bool Has(std::string_view name) const { return Locate(name).has_value(); }
    std::optional<std::string> Read(std::string_view name) const;
    /// Throws `DataError` when the file is missing or is not YAML.
    DataNode ReadData(std::string_view name) const;

private:
    std::optional<std::filesystem::path> Locate(std::string_view name) const;

    std::vector<std::filesystem::path> folders;  ///< Searched in order.
};

}  // namespace engine
