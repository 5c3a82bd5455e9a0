#pragma once

#include <functional>

#include "platform/gallery/gallery.h"
#include "platform/storage/file_system.h"

namespace platform {

/// The user's Pictures folder, which need not exist.
std::filesystem::path UserPicturesDirectory();
/// Starts the program that the desktop has for such a file, without waiting for it. A failure is logged.
void OpenWithDesktop(const std::filesystem::path& file);

/// A folder as the gallery. The picker is drawn by the game, and sharing puts a copy into the folder, named
/// after the subject, and opens it. A desktop has no place for the shared text.
class DesktopGallery final : public Gallery {
public:
    using Opener = std::function<void(const std::filesystem::path&)>;

    /// Without an opener, sharing only makes the copy.
    DesktopGallery(FileSystem& files, std::filesystem::path pictures, Opener open = {})
        : files(files), pictures(std::move(pictures)), open(std::move(open)) {}

    engine::Task<std::optional<std::filesystem::path>> PickPicture(PickerTexts texts) override;
    void Share(const SharedFile& file) override;

private:
    FileSystem& files;
    std::filesystem::path pictures;
    Opener open;
};

}  // namespace platform
