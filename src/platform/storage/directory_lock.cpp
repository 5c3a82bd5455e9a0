/*
 * Takes an exclusive flock on the directory itself and holds its descriptor until destruction.
 */
#include "platform/storage/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "engine/core/log.h"

namespace platform {

DirectoryLock::DirectoryLock(const std::filesystem::path& directory) {
    std::error_code failure;
    std::filesystem::create_directories(directory, failure);
    if (!failure) {
        descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for
        // it.
        if (descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
        failure.assign(errno, std::generic_category());
    }
    if (failure == std::errc::operation_would_block) {
        // No destructor runs after a constructor throws, so the descriptor is closed here.
        close(descriptor);
        throw std::runtime_error(
            fmt::format("another copy of the game is already using {}", directory.string()));
    }
    engine::LogWarning("Cannot lock {}: {}", directory.string(), failure.message());
}

DirectoryLock::~DirectoryLock() {
    if (descriptor >= 0) close(descriptor);
}

}  // namespace platform
