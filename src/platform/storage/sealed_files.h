#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/file_system.h"

namespace platform {

/// Small owner-only files by name, encrypted so that they open only on this machine, for this user, and under
/// the scope and name they were written with. The key is derived from just those, so it stops a reader of a
/// copied folder, but no program that the user runs. Every failure throws.
class SealedFiles {
public:
    SealedFiles(std::filesystem::path folder, std::string scope);

    /// Empty only when there is no such file.
    std::optional<std::string> Read(std::string_view name);
    void Write(std::string_view name, std::string_view bytes);
    void Remove(std::string_view name);

private:
    std::filesystem::path PathOf(std::string_view name) const;

    FileSystem files;
    std::filesystem::path folder;
    std::string scope;
};

}  // namespace platform
