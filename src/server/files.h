#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// Replaces a file in one step. It is never more open than `permissions` on the way. Throws on failure.
void WriteFile(const std::filesystem::path& file, std::string_view bytes,
               std::filesystem::perms permissions = kOwnerOnly);

/// Makes an empty owner-only file unless there is one. Throws on failure.
void CreatePrivateFile(const std::filesystem::path& file);

}  // namespace server
