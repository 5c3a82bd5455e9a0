#pragma once

#include <filesystem>

namespace platform {

/// Keeps a second game out of a data directory, where each would overwrite the other's progress. The system
/// lifts the lock when the process ends, however it ends.
class DirectoryLock {
public:
    /// Makes the directory when it is missing. Throws, with a line fit for the player, when it is in use. One
    /// that cannot be locked at all is only logged, so that the game still runs.
    explicit DirectoryLock(const std::filesystem::path& directory);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    int descriptor = -1;
};

}  // namespace platform
