#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/data/all_game_data.h"
#include "platform/storage/file_system.h"

namespace game {

/// The save file, the good save before it (`.previous`) and those that could not be read (`.unreadable-N`).
class SaveFolder {
public:
    SaveFolder(platform::FileSystem& files, const std::filesystem::path& folder);

    /// The newest save that can be read; logs what is wrong with the others. Changes no file.
    std::optional<AllGameData> Read();
    /// Whether the last `Read` was stopped by the disk, not by the content, so that another may succeed.
    bool MetDiskFault() const { return metDiskFault; }

    /// First sets aside what `Read` could not read. Throws `std::system_error`, leaving the old progress or
    /// the new.
    void Write(const AllGameData& data);
    /// From the next `Write` on, nothing written so far can come back as the previous save.
    void ForgetHistory();

private:
    using Path = std::filesystem::path;

    std::optional<AllGameData> ReadOne(const Path& path);
    std::optional<std::string> ReadPatiently(const Path& path);
    bool HasSetAside();
    void SetAside(const Path& path);
    void KeepAsPrevious(const std::string& bytes);

    platform::FileSystem& files;
    Path current;
    Path previous;
    std::vector<Path> unreadable;  ///< Still under their own names, where nothing may be written.
    std::string lastGoodBytes;
    bool metDiskFault = false;
    bool previousMustGo = false;
};

}  // namespace game
