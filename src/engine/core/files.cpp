/*
 * Reads whole files into memory, and finds the installed data relative to the running program.
 */
#include "engine/core/files.h"

#include <fstream>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;

    std::string bytes(size, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

std::filesystem::path InstalledFilesDirectory() {
    // A program at /opt/game/bin/app leads to /opt/game, whose `share` folder is then used.
    // `read_symlink` throws when the link cannot be read.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    return program.parent_path().parent_path() / "share" / "zentrova";
}

}  // namespace engine
