#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The bytes of a regular file; empty when there is none or it cannot be read to its end.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// The folder that holds `assets/` and `fonts/`, found from the place of the running program.
std::filesystem::path InstalledFilesDirectory();

}  // namespace engine
