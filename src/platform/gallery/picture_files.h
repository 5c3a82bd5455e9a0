#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/core/pixmap.h"

// The player's own picture files. Everything here waits for the disk, and belongs on a worker.
namespace platform {

inline constexpr std::size_t kLargestPictureFile = std::size_t{80} << 20;  ///< Bytes.

struct FolderEntry {
    std::filesystem::path path;
    bool isFolder = false;
};

/// The sub-folders by name, then the PNG and JPEG files, newest first. Hidden ones are left out, and a folder
/// that cannot be read is empty.
std::vector<FolderEntry> ListPictures(const std::filesystem::path& folder);

/// Throws `std::runtime_error` for a file that is missing, damaged or enormous.
engine::Pixmap ReadPicture(const std::filesystem::path& file);

/// The middle of the picture, cropped to that shape and scaled to that size. Throws likewise.
engine::Pixmap ReadThumbnail(const std::filesystem::path& file, int width, int height);

}  // namespace platform
