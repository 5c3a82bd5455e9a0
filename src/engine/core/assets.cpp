/*
 * Looks names up in an ordered list of folders, where the first to hold a regular file of that
 * name wins. Read and ReadData both go through Locate; a missing file is an empty result from the
 * one and a DataError from the other.
 */
#include "engine/core/assets.h"

#include <fmt/format.h>

#include "engine/core/files.h"

namespace engine {

Assets::Assets() : folders{InstalledFilesDirectory() / "assets"} {}

Assets Assets::OverlaidWith(const std::filesystem::path& folder) const {
    Assets result = *this;
    result.folders.insert(result.folders.begin(), folder);
    return result;
}

std::optional<std::string> Assets::Read(std::string_view name) const {
    const auto path = Locate(name);
    return path ? ReadFile(*path) : std::nullopt;
}

DataNode Assets::ReadData(std::string_view name) const {
    const auto text = Read(name);
    if (!text) throw DataError(fmt::format("{}: no such asset", name));
    return DataNode::Parse(*text, name);
}

std::optional<std::filesystem::path> Assets::Locate(std::string_view name) const {
    const auto relative = std::filesystem::path(name).lexically_normal();
    // Normalising has already turned "a/../../b" into "../b", so a ".." that climbs out can only
    // come first.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;

    for (const auto& folder : folders) {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / relative, error)) return folder / relative;
    }
    return std::nullopt;
}

}  // namespace engine
